/*
 * Runs the segment test over a view and scores what passes. Each row is scanned in blocks of 16
 * centres where the view is wide enough and the threshold is not negative, and pixel by pixel
 * otherwise, with the same candidates either way. A block first faces a cheap test on four ring
 * pixels, and only survivors get the full ring. Everything rests on the contrast: a pixel passes
 * if its contrast is above the threshold, and its score is the contrast less 1.
 */
#include "agast/RingDetector.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "agast/ArcExtremes.h"

namespace agast {
namespace {

// No contrast of 8-bit pixels can exceed this.
constexpr int kWhite = 255;

/// Neighbouring pixels of a row: one SSE or NEON register.
constexpr int kBlockWidth = 16;
using Block = unsigned char __attribute__((vector_size(kBlockWidth)));
using BlockHalves = std::uint64_t __attribute__((vector_size(kBlockWidth)));
// lanesAbove and loadCell count on lane 0 being the lowest byte of a wider integer.
static_assert(std::endian::native == std::endian::little);

Block loadBlock(const unsigned char* pixels) {
  Block block;
  // The copy allows for an address that is not aligned, as most centres are not.
  std::memcpy(&block, pixels, sizeof block);
  return block;
}

/// 2 x 2 pixels in the first four lanes.
Block loadCell(const unsigned char* topLeft, std::ptrdiff_t stride) {
  using BlockPairs = std::uint16_t __attribute__((vector_size(kBlockWidth)));
  // Two bytes from each row are read and no more. They fill lanes 0 and 1 with the top pair, 2 and
  // 3 with the bottom pair.
  std::uint16_t top;
  std::uint16_t bottom;
  std::memcpy(&top, topLeft, sizeof top);
  std::memcpy(&bottom, topLeft + stride, sizeof bottom);
  return (Block)BlockPairs{top, bottom};
}

bool anyAbove(Block values, Block limit) {
  // Taking the maximum first keeps the unsigned lanes from wrapping: with a limit of 20, the value
  // 30 leaves 10 and the value 5 leaves 0. One lane that is not zero makes a half not zero.
  const auto excess = (BlockHalves)(Higher::of(values, limit) - limit);
  return (excess[0] | excess[1]) != 0;
}

/// Bit i says whether value i is above the limit.
unsigned lanesAbove(Block values, Block limit) {
  constexpr std::uint64_t kBitOfEachByte = 0x8040201008040201;
  constexpr std::uint64_t kSumIntoTopByte = 0x0101010101010101;
  // A true lane is all ones, so the mask leaves it a bit of its own. Multiplying adds the eight
  // bytes into the top one without carries: lanes 0 and 3 give 1 + 8 = 9.
  const BlockHalves bits = (BlockHalves)(values > limit) & kBitOfEachByte;
  return static_cast<unsigned>(bits[0] * kSumIntoTopByte >> 56 |
                               bits[1] * kSumIntoTopByte >> 56 << 8);
}

// The contrast of a pixel is how far the best arc stands out from it. The pixel passes the test at
// every threshold below that.

/// Zero where it would be negative.
Block contrastOf(Block centre, ArcExtremes<Block> extremes) {
  // With a centre of 50, a bright extreme of 90 and a dark one of 60, the two sides are 40 and 0,
  // so the contrast is 40.
  return Higher::of(Higher::of(extremes.bright, centre) - centre,
                    centre - Lower::of(extremes.dark, centre));
}

template <std::size_t N>
int contrastAt(const unsigned char* pixel, const std::array<std::ptrdiff_t, N>& offsets) {
  std::array<int, N> ring;
  for (std::size_t i = 0; i < N; ++i) ring[i] = pixel[offsets[i]];
  const auto extremes = arcExtremes(ring);
  // Computed in int, so it can be negative: a centre of 50 with extremes 40 and 60 gives -10.
  // Negative thresholds need that.
  return std::max(extremes.bright - *pixel, *pixel - extremes.dark);
}

/// The address of a ring pixel from constants, which leaves the registers to the pixels.
template <typename Ring>
Block loadRingBlock(const unsigned char* centres, std::ptrdiff_t stride, std::size_t i) {
  return loadBlock(centres + Ring::kPixels[i].y * stride + Ring::kPixels[i].x);
}

/// Rules out most blocks of a photo by four of the ring's pixels.
template <typename Ring>
bool mayHoldCorner(const unsigned char* centres, std::ptrdiff_t stride, Block threshold) {
  const auto quarter = [&](std::size_t i) {
    return loadRingBlock<Ring>(centres, stride, i * Ring::kPixels.size() / 4);
  };
  // The bound is never below the true contrast, so a block dropped here holds no corner. One that
  // is kept may still turn out empty.
  const auto bound = boundExtremes(quarter(0), quarter(2), quarter(1), quarter(3));
  return anyAbove(contrastOf(loadBlock(centres), bound), threshold);
}

template <typename Ring>
Block blockContrast(const unsigned char* centres, std::ptrdiff_t stride) {
  std::array<Block, Ring::kPixels.size()> ring;
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = loadRingBlock<Ring>(centres, stride, i);
  return contrastOf(loadBlock(centres), arcExtremes(ring));
}

}  // namespace

template <typename Ring>
void RingDetector<Ring>::setUpRing() {
  for (std::size_t i = 0; i < offsets_.size(); ++i) {
    // Widened before the multiplication, so that a large stride cannot overflow int. The pixel at
    // x = 3, y = -1 with a stride of 640 gets -637.
    offsets_[i] = Ring::kPixels[i].x + std::ptrdiff_t{Ring::kPixels[i].y} * stride_;
  }
}

template <typename Ring>
int RingDetector<Ring>::score(const unsigned char* pixel) const {
  // A contrast of 40 passes at 39 but not at 40, hence the 1.
  return std::max(threshold_, contrastAt(pixel, offsets_) - 1);
}

template <typename Ring>
std::array<int, 4> RingDetector<Ring>::scoreCell(const unsigned char* topLeft) const {
  if (threshold_ < 0) {  // Blocks have no negative contrast.
    const unsigned char* below = topLeft + stride_;
    return {score(topLeft), score(topLeft + 1), score(below), score(below + 1)};
  }
  std::array<Block, Ring::kPixels.size()> ring;
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = loadCell(topLeft + offsets_[i], stride_);
  const Block contrast = contrastOf(loadCell(topLeft, stride_), arcExtremes(ring));
  // The lane is promoted to int before the subtraction, so a contrast of 0 gives -1 and not 255,
  // and the threshold wins.
  const auto scoreOf = [&](int lane) { return std::max(threshold_, contrast[lane] - 1); };
  return {scoreOf(0), scoreOf(1), scoreOf(2), scoreOf(3)};
}

template <typename Ring>
void RingDetector<Ring>::detect(const unsigned char* view) {
  detectAndScore(view);
  for (Corner& candidate : candidates_) candidate.score = Corner::kUnscored;
}

template <typename Ring>
void RingDetector<Ring>::detectAndScore(const unsigned char* view) {
  candidates_.clear();
  // Besides skipping views without a testable pixel, this keeps the threshold below 255, so it
  // fits a byte lane in scanRowByBlock.
  if (width_ <= 2 * kBorderWidth || height_ <= 2 * kBorderWidth || threshold_ >= kWhite) return;
  const bool byBlock = width_ >= kBlockWidth + 2 * kBorderWidth && threshold_ >= 0;
  for (int y = kBorderWidth; y < height_ - kBorderWidth; ++y) {
    const unsigned char* row = view + std::ptrdiff_t{y} * stride_;
    byBlock ? scanRowByBlock(row, y) : scanRowByPixel(row, y);
  }
}

template <typename Ring>
void RingDetector<Ring>::scanRowByPixel(const unsigned char* row, int y) {
  for (int x = kBorderWidth; x < width_ - kBorderWidth; ++x) {
    const int contrast = contrastAt(row + x, offsets_);
    if (contrast > threshold_) candidates_.push_back({x, y, contrast - 1});
  }
}

template <typename Ring>
void RingDetector<Ring>::scanRowByBlock(const unsigned char* row, int y) {
  const Block threshold = Block{} + static_cast<unsigned char>(threshold_);
  const std::ptrdiff_t stride = stride_;
  const int end = width_ - kBorderWidth;
  for (int next = kBorderWidth; next < end; next += kBlockWidth) {
    // The last block overlaps the one before it, so as not to leave the view.
    const int x = std::min(next, end - kBlockWidth);
    if (!mayHoldCorner<Ring>(row + x, stride, threshold)) continue;

    const Block contrast = blockContrast<Ring>(row + x, stride);
    // Drops the lanes that the previous block has covered, which would otherwise give duplicates.
    // With a width of 40 and a border of 3, the last block starts at 21 while next is 35, so only
    // lanes 14 and 15 count.
    unsigned lanes = lanesAbove(contrast, threshold) & ~0U << (next - x);
    // Clears the lowest set bit each time, so candidates come out from left to right, as
    // suppressNonMaxima needs them.
    for (; lanes != 0; lanes &= lanes - 1) {
      const int lane = std::countr_zero(lanes);
      candidates_.push_back({x + lane, y, contrast[lane] - 1});
    }
  }
}

// The member templates are defined in this file, so each ring in use must be instantiated here.
template class RingDetector<Ring9_16>;
template class RingDetector<Ring5_8>;

int oastScore9_16(const unsigned char* data, int stride, Point point, int threshold) {
  // The size can be 0 because score uses only the threshold and the ring's offsets. The caller
  // must keep the whole ring around the point inside the image.
  const OastDetector9_16 detector(0, 0, stride, threshold);
  return detector.score(data + std::ptrdiff_t{point.y} * stride + point.x);
}

}  // namespace agast
