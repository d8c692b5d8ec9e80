#pragma once

#include <cstdint>

#include "core/scenegraph/DriverBase.h"

namespace core::scenegraph::drivers {

/// Lets a node glide from a pose in front of the camera to its own place. Before and after that it
/// gives the identity. It goes by the frames' timestamps, not by a timeline.
class TransformTransitionDriver : public DriverBase {
 public:
  /// `from` is in camera space; the duration is microseconds from the next evaluation, and not 0.
  /// Takes no lock: call it before the driver is on a node of the scene.
  void start(const Eigen::Matrix4f& from, std::uint64_t duration);

  Eigen::Matrix4f transform(const FrameParameters& parameters,
                            const FrameItem& item) const override;

 private:
  mutable bool active_ = false;
  Eigen::Matrix4f from_ = Eigen::Matrix4f::Identity();
  std::uint64_t duration_ = 0;
  mutable std::uint64_t startTime_ = 0;  // 0 until an evaluation starts the clock.
};

}  // namespace core::scenegraph::drivers
