#pragma once

#include <Eigen/Core>

#include <string>
#include <vector>

#include "ostrium/img/Image.h"

// Camera frames of printed photos under known poses. The projection and the warp are written here
// once more, so that they can judge the engine's.
//
// Poses are model-view matrices as the engine reports them for an upright frame, which is portrait
// orientation 1 to the detector and `setPortraitOrientation(false)` to Java.

namespace testkit {

/// Top left, top right, bottom left and bottom right, one a column, in frame pixels.
using Outline = Eigen::Matrix<float, 2, 4>;

/// A picture on a flat sheet. Sizes are in metres.
struct Print {
  zembrit::img::GreyImage picture;
  float width;
  float height;

  /// The bytes of the target file that make-fingerprint would write, with sizes in millimetres.
  std::vector<unsigned char> targetFile() const;
};

/// A photo of assets/photos, such as "coffee.jpg".
Print printOf(const std::string& photo, float width = 0.2F);

/// One of any number of prints that do not resemble one another: shuffled, turned tiles of photos.
Print collagePrint(unsigned seed);

/// How a print is held before the camera.
struct View {
  // About x, y and z, in degrees.
  float tilt = 0;
  float pan = 0;
  float roll = 0;
  float fill = 0.7F;  ///< The share of the frame's height that it would cover, held straight.
  // To the right and upwards, as shares of its distance.
  float shiftX = 0;
  float shiftY = 0;
};

/// A pinhole camera with its principal point at the frame's centre.
struct PinholeCamera {
  int width = 640;
  int height = 480;
  float fieldOfView = 1;  ///< Along the diagonal, in radians.

  float focalLength() const;
  Eigen::Matrix4f poseOf(const Print& print, const View& view) const;
  Outline outlineOf(const Print& print, const Eigen::Matrix4f& pose) const;

  /// The largest distance, in pixels, between the print's corners under two poses.
  float outlineError(const Print& print, const Eigen::Matrix4f& a, const Eigen::Matrix4f& b) const;

  /// Of even grey.
  zembrit::img::GreyImage blankFrame() const;

  /// Paints the print over a frame, from four samples a pixel.
  void draw(const Print& print, const Eigen::Matrix4f& pose, zembrit::img::GreyImage& frame) const;

  /// The print on a blank frame.
  zembrit::img::GreyImage film(const Print& print, const View& view = {}) const;
};

}  // namespace testkit
