/*
 * Resizes images by sampling the source at evenly spaced points, optionally after a Gaussian blur
 * against aliasing. resize derives the blur from the scale and either calls resample, which reads
 * source rows directly, or blurAndResample, which filters rows as they are asked for. Both end in
 * resampleRows, which knows its rows only through the rowAt callback. shrinkToFit is resize with a
 * size limit.
 */
#include "ostrium/img/Resize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ostrium/img/RowFilter.h"

namespace zembrit::img {
namespace {

// Since sigma is 0.25 at equal size, blurring stops only when the mean scale passes about 1.29, so
// mild enlargements are still smoothed.
constexpr float kLeastUsefulSigma = 0.1f;
constexpr float kRadiusInSigmas = 2.0f;

float ratio(int numerator, int denominator) {
  return static_cast<float>(numerator) / static_cast<float>(denominator);
}

/// 0.25 at equal size, 0.77 for a half, 1.5 for a quarter.
float antialiasSigma(float scaleX, float scaleY) {
  return std::sqrt(1.0f / (0.5f * (scaleY + scaleX))) * 1.25f - 1.0f;
}

/// Where each target column, or row, samples. Worked out once, this leaves no bounds to check.
template <typename Interpolator>
auto samplePositions(int sourceSize, int targetSize) {
  const float step = ratio(sourceSize, targetSize);
  std::vector<typename Interpolator::Neighbours> positions(targetSize);
  for (int i = 0; i < targetSize; ++i) {
    // Pixel i samples at i * step with no half-pixel offset: 4 pixels from 2 sample at 0, 0.5, 1
    // and 1.5. The last lies past the final pixel, which is then blended with itself.
    positions[i] = Interpolator::clampedNeighbours(static_cast<float>(i) * step, sourceSize);
  }
  return positions;
}

/// Samples an image of the source's size whose rows `rowAt` gives, two at a time and going down.
template <typename Interpolator, typename T, typename RowAt>
void resampleRows(const Image<T>& source, int width, int height, Image<T>& target, RowAt rowAt) {
  // Sizing the target can release its old pixels, so the rows must not come from the target
  // itself.
  target.resize(width, height);
  if (target.empty()) return;
  const auto columns = samplePositions<Interpolator>(source.width, width);
  const auto rows = samplePositions<Interpolator>(source.height, height);
  for (int y = 0; y < height; ++y) {
    const T* upper = rowAt(rows[y].first);
    // Both pointers are in use until the row is done, so fetching the lower row must leave the
    // upper one intact.
    const T* lower = rowAt(rows[y].second);
    const float fy = rows[y].fraction;
    T* out = target.row(y);
    for (const auto& x : columns) {
      *out++ = Interpolator::blend(upper[x.first], upper[x.second], lower[x.first], lower[x.second],
                                   x.fraction, fy);
    }
  }
}

template <typename Interpolator, typename T>
void blurAndResample(const Image<T>& source, float sigma, int width, int height, Image<T>& target) {
  RowFilter<T> filter(source, makeGaussianKernel(sigma, kRadiusInSigmas));
  // Holds the two blurred rows that a target row mixes, which saves a blurred copy of the whole
  // image.
  RowCache<T> blurred(2, source.width);
  const auto blurRow = [&](int y, T* out) { filter.bothWays(y, 0, source.width, out); };
  resampleRows<Interpolator>(source, width, height, target,
                             [&](int y) { return blurred.row(y, blurRow); });
}

}  // namespace

template <typename Interpolator, typename T>
void resample(const Image<T>& source, int width, int height, Image<T>& target) {
  if (&source == &target) {
    throwLoggedRuntimeError("img::resample(): source and target cannot be the same image");
  }
  // An empty target needs no pixels, so an empty source is an error only when there is something
  // to fill.
  if (source.empty() && width > 0 && height > 0) {
    throwLoggedRuntimeError("img::resample(): the source is empty");
  }
  resampleRows<Interpolator>(source, width, height, target, [&](int y) { return source.row(y); });
}

template <typename Interpolator, typename T>
void resize(const Image<T>& source, int width, int height, Image<T>& target, bool antialias) {
  const float sigma = antialiasSigma(ratio(width, source.width), ratio(height, source.height));
  // Written as a negation so that a NaN sigma, as from 0 / 0, goes to resample. An empty source
  // goes there too, for its check.
  if (!(antialias && sigma > kLeastUsefulSigma) || source.empty()) {
    resample<Interpolator>(source, width, height, target);
  } else if (&source == &target) {
    // Copying an owner keeps its pixels alive while the target is resized. Only this blurring path
    // accepts the source as target; resample throws.
    blurAndResample<Interpolator>(Image<T>(source), sigma, width, height, target);
  } else {
    blurAndResample<Interpolator>(source, sigma, width, height, target);
  }
}

GreyImage shrinkToFit(const GreyImage& source, int maxSize) {
  if (source.empty()) return {};
  // The upper bound prevents enlargement: 4000 x 3000 with maxSize 1000 gives 0.25 and 1000 x 750,
  // while a smaller image keeps its size but still gets the light blur. A maxSize of 0 or less
  // gives an empty image.
  const float factor =
      std::clamp(ratio(maxSize, std::max(source.width, source.height)), 0.0f, 1.0f);
  const auto scaled = [&](int size) { return static_cast<int>(factor * size + 0.5f); };
  GreyImage result;
  resize(source, scaled(source.width), scaled(source.height), result, true);
  return result;
}

// These cover the default interpolator only; another interpolator or pixel type needs its own
// lines here.
template void resample(const GreyImage&, int, int, GreyImage&);
template void resample(const PairImage&, int, int, PairImage&);
template void resample(const RgbImage&, int, int, RgbImage&);
template void resample(const RgbaImage&, int, int, RgbaImage&);
template void resize(const GreyImage&, int, int, GreyImage&, bool);
template void resize(const PairImage&, int, int, PairImage&, bool);
template void resize(const RgbImage&, int, int, RgbImage&, bool);
template void resize(const RgbaImage&, int, int, RgbaImage&, bool);

}  // namespace zembrit::img
