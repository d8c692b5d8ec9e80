/*
 * Warps images through a 3x3 projective matrix, with optional conversion between RGB565 and RGBA
 * on the way. The matrix is inverted once, then for each target row the source points are computed
 * first and sampled afterwards. A pair of functions, one applied before interpolation and one
 * after, lets a single routine serve the different pixel formats. The instantiations at the end
 * settle which combinations can be linked.
 */
#include "ostrium/img/Warp.h"

#include <Eigen/LU>

#include <vector>

#include "ostrium/img/Convert.h"

namespace zembrit::img {
namespace {

constexpr std::identity kAsItIs;
// RGB565 splits green over both bytes, so blending packed bytes would mix up the channels. Pixels
// are unpacked before interpolation and packed after it.
constexpr auto kUnpack = [](pixel::Two packed) { return pixel::rgb565ToRgba(packed, kOpaque); };
constexpr auto kPack = [](pixel::Four rgba) { return pixel::toRgb565(rgba); };

struct SourcePoint {
  double x;
  double y;
};

/// A loop of its own, so that it is vectorised and no sample waits for its divisions.
template <typename Real>
void mapRow(const Eigen::Matrix3<Real>& toSource, int row, std::vector<SourcePoint>& points) {
  // The homogeneous source point of column 0; moving along the row adds multiples of the matrix's
  // first column.
  const Eigen::Vector3<Real> start = toSource.col(1) * static_cast<Real>(row) + toSource.col(2);
  const auto width = static_cast<int>(points.size());
  for (int column = 0; column < width; ++column) {
    const auto mapped = [&](int axis) -> double {
      // Multiplying by the column, not adding up steps, keeps rounding errors from accumulating
      // and the iterations independent.
      return toSource(axis, 0) * column + start[axis];
    };
    // Axis 2 is the perspective divisor. Where it is 0 the quotients are infinite or NaN, and the
    // bounds check in warp has to turn them away.
    points[column] = {mapped(0) / mapped(2), mapped(1) / mapped(2)};
  }
}

/// `read` turns a source pixel into the channels to interpolate, `write` those into a target pixel.
template <typename Interpolator, typename From, typename Real, typename To, typename Read,
          typename Write>
void warp(const Image<From>& source, int width, int height, const Eigen::Matrix3<Real>& H,
          Image<To>& target, Read read, Write write) {
  // If H moves content 5 to the right, its inverse takes target column 7 to source column 2.
  const Eigen::Matrix3<Real> toSource = H.inverse();
  target.resize(width, height);
  const Image<From> pixels = source.view();
  // One row's worth of points, overwritten for each row; its size tells mapRow the width.
  std::vector<SourcePoint> points(width);
  for (int row = 0; row < height; ++row) {
    mapRow(toSource, row, points);
    To* out = target.row(row);
    for (const auto [x, y] : points) {
      // The sampler needs neighbouring pixels, so both coordinates are tested before it is called.
      if (Interpolator::admits(x, pixels.width) && Interpolator::admits(y, pixels.height)) {
        *out = write(Interpolator::sample(pixels, x, y, read));
      }
      // Advances for rejected points too, or later pixels would land in the wrong columns.
      ++out;
    }
  }
}

}  // namespace

template <typename Interpolator, typename Real, typename T>
void projectiveTransformationChecked(const Image<T>& source, int width, int height,
                                     const Eigen::Matrix3<Real>& H, Image<T>& target) {
  warp<Interpolator>(source, width, height, H, target, kAsItIs, kAsItIs);
}

template <typename Interpolator, typename Real>
void projectiveTransformationChecked_RGB565ToRGB565(const PairImage& source, int width, int height,
                                                    const Eigen::Matrix3<Real>& H,
                                                    PairImage& target) {
  warp<Interpolator>(source, width, height, H, target, kUnpack, kPack);
}

template <typename Interpolator, typename Real>
void projectiveTransformationChecked_RGB565ToRGBA(const PairImage& source, int width, int height,
                                                  const Eigen::Matrix3<Real>& H,
                                                  RgbaImage& target) {
  warp<Interpolator>(source, width, height, H, target, kUnpack, kAsItIs);
}

template <typename Interpolator, typename Real>
void projectiveTransformationChecked_RGBAToRGB565(const RgbaImage& source, int width, int height,
                                                  const Eigen::Matrix3<Real>& H,
                                                  PairImage& target) {
  warp<Interpolator>(source, width, height, H, target, kAsItIs, kPack);
}

using Eigen::Matrix3f;
// The template bodies are in this source file, so another scalar type, pixel type or interpolator
// needs its own line here.
template void projectiveTransformationChecked(const RgbaImage&, int, int, const Matrix3f&,
                                              RgbaImage&);
template void projectiveTransformationChecked_RGB565ToRGB565(const PairImage&, int, int,
                                                             const Matrix3f&, PairImage&);
template void projectiveTransformationChecked_RGB565ToRGBA(const PairImage&, int, int,
                                                           const Matrix3f&, RgbaImage&);
template void projectiveTransformationChecked_RGBAToRGB565(const RgbaImage&, int, int,
                                                           const Matrix3f&, PairImage&);

}  // namespace zembrit::img
