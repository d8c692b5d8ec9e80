#pragma once

#include <Eigen/Core>

// Turning the photo of a rectangle back into an upright one. (cx, cy) is the picture's principal
// point and f its focal length, all in pixels. With `estimateFocal`, f is first replaced by what
// the quad's vanishing points imply.

namespace zembrit::img {

/// One corner a column: top left, top right, bottom left, bottom right.
using Quad = Eigen::Matrix<float, 2, 4>;

struct RectifiedSize {
  int width = 0;
  int height = 0;
};

/// The homography, for points relative to (cx, cy), that turns the camera to face the quad. False,
/// and T untouched, when it faces it already.
bool computeRectifyingTransform(const Quad& quad, float cx, float cy, float& f, Eigen::Matrix3f& T,
                                bool estimateFocal);

/// Returns the height of the rectangle at the given width; H maps the quad onto that rectangle.
float computeRectificationHomography(const Quad& quad, float cx, float cy, float& f, float width,
                                     Eigen::Matrix3f& H, bool estimateFocal);

/// The size at which the rectangle's longer side is about `maxSize`, and the H onto that. 0 x 0
/// for a degenerate quad, and when a side would not have a single pixel.
RectifiedSize computeRectifiedSize(const Quad& quad, int pictureWidth, int pictureHeight,
                                   int maxSize, float f, Eigen::Matrix3f& H);

}  // namespace zembrit::img
