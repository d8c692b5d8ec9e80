/*
 * Builds Gaussian kernels and applies them to an image along its rows, across them or both ways.
 * The public functions turn their arguments into clipped ranges of columns and rows and choose a
 * RowFilter operation; filterRegion then sizes the target and runs that operation row by row.
 * gaussianBlur makes its own kernel and covers the whole image, while the convolve functions take
 * the caller's kernel and region.
 */
#include "ostrium/img/Convolution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <numeric>

#include "ostrium/img/RowFilter.h"

namespace zembrit::img {
namespace {

constexpr float kLeastKernelSigma = 0.000001f;
constexpr float kLeastBlurSigma = 0.01f;
constexpr float kLeastNormalisableSum = 1e-20f;
constexpr float kInverseRootOfTwoPi = 0.3989423f;
constexpr float kUnallocatableRadius = 1 << 28;

int kernelRadius(float reach) {
  // NaN and infinity must not reach the cast to int, which is undefined for them.
  if (!std::isfinite(reach) || reach < 1) return 1;
  // The limit also keeps 2 * radius + 1 within an int.
  if (reach >= kUnallocatableRadius) throw std::bad_alloc();
  return static_cast<int>(std::ceil(reach));
}

/// The columns, or rows, of a region that lie in the image.
struct Range {
  // Start -5 and length 20 give 0 to 15. The sum is taken in 64 bits because it can overflow an
  // int. A start beyond the image leaves the range empty.
  Range(int start, int length, int size)
      : begin(std::max(start, 0)),
        end(length < 0
                ? size
                : static_cast<int>(std::min<std::int64_t>(size, std::int64_t{start} + length))) {}

  bool empty() const { return begin >= end; }

  int begin;
  int end;
};

/// Runs one of RowFilter's operations over a region.
template <typename T, typename Operation>
void filterRegion(const Image<T>& source, Image<T>& target, const GaussianKernel& kernel,
                  Range columns, Range rows, Operation operation) {
  // Comes before the test for an empty region, so the target takes the source's size even when
  // nothing is written.
  if (&target != &source) target.resize(source.width, source.height);
  if (columns.empty() || rows.empty()) return;
  RowFilter<T> filter(source, kernel);
  for (int y = rows.begin; y < rows.end; ++y) {
    (filter.*operation)(y, columns.begin, columns.end, target.row(y));
  }
}

}  // namespace

GaussianKernel makeGaussianKernel(float sigma, float radiusFactor) {
  // Negated so that NaN gets the single tap too.
  if (!(sigma >= kLeastKernelSigma)) return {1.0f};
  // Sigma 1.5 with factor 2 reaches 3 pixels: 7 taps, the middle one at index 3.
  const int radius = kernelRadius(sigma * radiusFactor);
  GaussianKernel kernel(2 * radius + 1);
  for (int i = 0; i < std::ssize(kernel); ++i) {
    const auto offset = static_cast<float>(i - radius);
    kernel[i] = std::exp(-(offset * offset) / (2 * sigma * sigma)) * (kInverseRootOfTwoPi / sigma);
  }
  const float sum = std::accumulate(kernel.begin(), kernel.end(), 0.0f);
  // Sampled and cut off, the curve need not sum to 1, which would change the brightness. An
  // infinite sigma makes every tap 0, and dividing by that sum would give NaN.
  if (sum > kLeastNormalisableSum) {
    for (float& tap : kernel) tap /= sum;
  }
  return kernel;
}

template <typename T>
void convolveX(const Image<T>& source, Image<T>& target, const GaussianKernel& kernel, int x, int y,
               int width, int height) {
  filterRegion(source, target, kernel, {x, width, source.width}, {y, height, source.height},
               &RowFilter<T>::alongRow);
}

template <typename T>
void convolveY(const Image<T>& source, Image<T>& target, const GaussianKernel& kernel, int x, int y,
               int width, int height) {
  filterRegion(source, target, kernel, {x, width, source.width}, {y, height, source.height},
               &RowFilter<T>::acrossRows);
}

template <typename T>
void gaussianBlur(const Image<T>& source, Image<T>& target, float sigma, float radiusFactor) {
  // NaN fails this test and is filtered with the single tap 1 instead.
  if (sigma < kLeastBlurSigma) return copyImage(source, target);
  filterRegion(source, target, makeGaussianKernel(sigma, radiusFactor), {0, -1, source.width},
               {0, -1, source.height}, &RowFilter<T>::bothWays);
}

// The templates are defined in a source file, so callers can link only with the pixel types
// listed. A new type needs a line in each group.
template void convolveX(const GreyImage&, GreyImage&, const GaussianKernel&, int, int, int, int);
template void convolveX(const PairImage&, PairImage&, const GaussianKernel&, int, int, int, int);
template void convolveX(const RgbImage&, RgbImage&, const GaussianKernel&, int, int, int, int);
template void convolveX(const RgbaImage&, RgbaImage&, const GaussianKernel&, int, int, int, int);
template void convolveY(const GreyImage&, GreyImage&, const GaussianKernel&, int, int, int, int);
template void convolveY(const PairImage&, PairImage&, const GaussianKernel&, int, int, int, int);
template void convolveY(const RgbImage&, RgbImage&, const GaussianKernel&, int, int, int, int);
template void convolveY(const RgbaImage&, RgbaImage&, const GaussianKernel&, int, int, int, int);
template void gaussianBlur(const GreyImage&, GreyImage&, float, float);
template void gaussianBlur(const PairImage&, PairImage&, float, float);
template void gaussianBlur(const RgbImage&, RgbImage&, float, float);
template void gaussianBlur(const RgbaImage&, RgbaImage&, float, float);

}  // namespace zembrit::img
