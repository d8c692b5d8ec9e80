#include "ostrium/img/Convolution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <numeric>
#include <type_traits>

namespace zembrit::img {
namespace {

constexpr float kLeastKernelSigma = 0.000001f;
constexpr float kLeastBlurSigma = 0.01f;
constexpr float kLeastNormalisableSum = 1e-20f;
constexpr float kInverseRootOfTwoPi = 0.3989423f;
constexpr float kUnallocatableRadius = 1 << 28;
constexpr int kFractionBits = 10;

int kernelRadius(float reach) {
  if (!std::isfinite(reach) || reach < 1) return 1;
  if (reach >= kUnallocatableRadius) throw std::bad_alloc();
  return static_cast<int>(std::ceil(reach));
}

/// The columns, or rows, of a region that lie in the image.
struct Range {
  Range(int start, int length, int size)
      : begin(std::max(start, 0)),
        end(length < 0
                ? size
                : static_cast<int>(std::min<std::int64_t>(size, std::int64_t{start} + length))) {}

  bool empty() const { return begin >= end; }
  int size() const { return end - begin; }

  int begin;
  int end;
};

/// Adds up runs of pixels, each weighted with its tap. That is all of either pass: the runs are
/// neighbouring rows in the one, and one row at neighbouring offsets in the other.
template <typename T>
class RunMixer {
 public:
  explicit RunMixer(const GaussianKernel& kernel) {
    for (const float tap : kernel) {
      taps_.push_back(kFixedPoint ? static_cast<Sum>(tap * (1 << kFractionBits) + 0.5f)
                                  : static_cast<Sum>(tap));
    }
  }

  /// `runOfTap` gives the first pixel of the run for a tap's index.
  template <typename RunOfTap>
  void mix(RunOfTap runOfTap, int pixelCount, T* target) const {
    const int byteCount = pixelCount * static_cast<int>(sizeof(T));
    for (int start = 0, count = 0; start < byteCount; start += count) {
      count = std::min(kChunkBytes, byteCount - start);
      Sum sums[kChunkBytes] = {};
      for (int i = 0; i < std::ssize(taps_); ++i) {
        const auto* run = reinterpret_cast<const unsigned char*>(runOfTap(i)) + start;
        const Sum tap = taps_[i];
        for (int j = 0; j < count; ++j) sums[j] += tap * run[j];
      }
      auto* out = reinterpret_cast<unsigned char*>(target) + start;
      for (int j = 0; j < count; ++j) out[j] = toByte(sums[j]);
    }
  }

 private:
  static constexpr bool kFixedPoint = sizeof(T) == 1;
  static constexpr int kChunkBytes = 512;  // So that the sums stay in the nearest cache.
  using Sum = std::conditional_t<kFixedPoint, int, float>;

  // Rounded taps can add up to more than one, so white needs the clamp.
  static unsigned char toByte(int sum) { return clampToByte(sum >> kFractionBits); }
  static unsigned char toByte(float sum) { return roundToByte(sum); }

  std::vector<Sum> taps_;
};

int radiusOf(const GaussianKernel& kernel) {
  return static_cast<int>(kernel.size() / 2);
}

}  // namespace

GaussianKernel makeGaussianKernel(float sigma, float radiusFactor) {
  if (!(sigma >= kLeastKernelSigma)) return {1.0f};
  const int radius = kernelRadius(sigma * radiusFactor);
  GaussianKernel kernel(2 * radius + 1);
  for (int i = 0; i < std::ssize(kernel); ++i) {
    const auto offset = static_cast<float>(i - radius);
    kernel[i] = std::exp(-(offset * offset) / (2 * sigma * sigma)) * (kInverseRootOfTwoPi / sigma);
  }
  const float sum = std::accumulate(kernel.begin(), kernel.end(), 0.0f);
  if (sum > kLeastNormalisableSum) {
    for (float& tap : kernel) tap /= sum;
  }
  return kernel;
}

template <typename T>
void convolveX(const Image<T>& source, Image<T>& target, const GaussianKernel& kernel, int x, int y,
               int width, int height) {
  target.resize(source.width, source.height);
  const Range columns(x, width, source.width);
  const Range rows(y, height, source.height);
  if (columns.empty()) return;

  const RunMixer<T> mixer(kernel);
  const int radius = radiusOf(kernel);
  std::vector<T> padded(source.width + kernel.size());
  for (int r = rows.begin; r < rows.end; ++r) {
    const T* row = source.row(r);
    T* next = std::fill_n(padded.data(), radius, row[0]);
    next = std::copy_n(row, source.width, next);
    std::fill_n(next, radius, row[source.width - 1]);
    mixer.mix([&](int tap) { return padded.data() + columns.begin + tap; }, columns.size(),
              target.row(r) + columns.begin);
  }
}

template <typename T>
void convolveY(const Image<T>& source, Image<T>& target, const GaussianKernel& kernel, int x, int y,
               int width, int height) {
  target.resize(source.width, source.height);
  const Range columns(x, width, source.width);
  const Range rows(y, height, source.height);
  if (columns.empty()) return;

  const RunMixer<T> mixer(kernel);
  const int radius = radiusOf(kernel);
  for (int r = rows.begin; r < rows.end; ++r) {
    const auto runOfTap = [&](int tap) {
      return source.row(std::clamp(r - radius + tap, 0, source.height - 1)) + columns.begin;
    };
    mixer.mix(runOfTap, columns.size(), target.row(r) + columns.begin);
  }
}

template <typename T>
void gaussianBlur(const Image<T>& source, Image<T>& target, float sigma, float radiusFactor) {
  if (sigma < kLeastBlurSigma) return copyImage(source, target);
  const GaussianKernel kernel = makeGaussianKernel(sigma, radiusFactor);
  Image<T> blurredAlongRows;
  convolveX(source, blurredAlongRows, kernel);
  convolveY(blurredAlongRows, target, kernel);
}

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
