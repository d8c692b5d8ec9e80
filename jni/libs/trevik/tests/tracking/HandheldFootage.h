#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

#include "ostrium/img/Image.h"
#include "testkit/PlanarScene.h"

namespace zembrit::tracking {

/// A photo on a table, with a code beside it, filmed by a phone that circles it and leans back and
/// forth over a loop of 120 frames, as the demo's footage is: the tilt is steepest at frame 60.
/// Frames are 640 x 480, and filmed in portrait they are turned as a camera delivers them.
class HandheldFootage {
 public:
  static constexpr int kFrames = 120;

  explicit HandheldFootage(bool portrait);

  img::GreyImage film(int frame) const;

  /// The picture's pose in the frame, for the detector's orientation 1 (the frame's own).
  Eigen::Matrix4f poseAt(int frame) const;

  /// As the engine would see it: the picture's sides in metres.
  const testkit::Print& print() const { return print_; }
  const testkit::PinholeCamera& camera() const { return camera_; }

 private:
  struct Viewpoint {
    double distance, sinTilt, cosTilt, sinTurn, cosTurn;
  };
  static Viewpoint viewpointAt(int frame);
  double lumaSeen(const Viewpoint& view, double right, double up) const;
  double lumaAt(double x, double y) const;

  bool portrait_;
  testkit::Print print_;
  testkit::PinholeCamera camera_;
  img::GreyImage picture_;  ///< As printed.
  std::vector<std::string> codeRows_;
};

}  // namespace zembrit::tracking
