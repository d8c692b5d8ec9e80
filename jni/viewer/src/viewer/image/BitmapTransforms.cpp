/*
 * Scales one locked bitmap into another, or straightens a quadrilateral of it. Rectification takes
 * two calls: rectifiedSize tells the caller how large a target to make, and rectifyBitmap plans
 * again and demands just that size. Both go through planRectification, so they must get the same
 * source, quad and maxSize.
 */
#include "viewer/image/BitmapTransforms.h"

#include "ostrium/img/Convert.h"
#include "ostrium/img/Resize.h"
#include "ostrium/img/Warp.h"

namespace image {
namespace {

using namespace zembrit::img;
using Eigen::Matrix3f;

/// The focal length of a typical phone camera, in picture widths.
constexpr float kFocalLength = 0.96f;

// The bitmap's sizes are unsigned, and std::cmp_equal compares by value, so a negative size never
// matches.
bool hasSize(const AndroidBitmapLock& bitmap, int width, int height) {
  return bitmap.isLocked() && std::cmp_equal(bitmap.info().width, width) &&
         std::cmp_equal(bitmap.info().height, height);
}

// H is not written for an unlocked source, and Eigen leaves a new matrix uninitialized, so callers
// must look at the size before they use H.
RectifiedSize planRectification(const AndroidBitmapLock& source, const Quad& quad, int maxSize,
                                Matrix3f& H) {
  if (!source.isLocked()) return {};
  const auto width = static_cast<int>(source.info().width);
  const auto height = static_cast<int>(source.info().height);
  return computeRectifiedSize(quad, width, height, maxSize, kFocalLength * width, H);
}

// One overload per pair of pixel formats lets rectifyBitmap pick the conversion by type alone.
void warp(const PairImage& source, const Matrix3f& H, PairImage& target) {
  projectiveTransformationChecked_RGB565ToRGB565(source, target.width, target.height, H, target);
}

void warp(const PairImage& source, const Matrix3f& H, RgbaImage& target) {
  projectiveTransformationChecked_RGB565ToRGBA(source, target.width, target.height, H, target);
}

void warp(const RgbaImage& source, const Matrix3f& H, PairImage& target) {
  projectiveTransformationChecked_RGBAToRGB565(source, target.width, target.height, H, target);
}

void warp(const RgbaImage& source, const Matrix3f& H, RgbaImage& target) {
  projectiveTransformationChecked(source, target.width, target.height, H, target);
}

}  // namespace

void resampleBitmap(const AndroidBitmapLock& source, int width, int height, bool antialias,
                    const AndroidBitmapLock& target) {
  RgbaImage to;
  if (!hasSize(target, width, height) || !target.viewAsRGBA8888(to)) return;
  RgbaImage from;
  // The resize works on RGBA at both ends, so a 565 source, which has no alpha, is first expanded
  // to an opaque copy.
  if (PairImage packed; source.viewAsRGB565(packed)) {
    convertRGB565ToRGBA(packed, from, kOpaque);
  } else if (!source.viewAsRGBA8888(from)) {
    return;
  }
  resize(from, width, height, to, antialias);
}

RectifiedSize rectifiedSize(const AndroidBitmapLock& source, const Quad& quad, int maxSize) {
  Matrix3f H;
  return planRectification(source, quad, maxSize, H);
}

bool rectifyBitmap(const AndroidBitmapLock& source, const Quad& quad, int maxSize,
                   const AndroidBitmapLock& target) {
  Matrix3f H;
  const RectifiedSize size = planRectification(source, quad, maxSize, H);
  if (size.width == 0 || !hasSize(target, size.width, size.height)) return false;
  bool written = false;
  // The nested views settle the source's format, then the target's. The flag stays false if either
  // bitmap gives no view.
  source.withView(
      [&](const auto& from) { written = target.withView([&](auto& to) { warp(from, H, to); }); });
  return written;
}

}  // namespace image
