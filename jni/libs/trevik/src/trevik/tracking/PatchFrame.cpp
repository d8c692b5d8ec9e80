/*
 * Turns the corners of one pyramid level into small grey patches that can be compared sample by
 * sample. The sampling grid is turned in advance to 90 angles, and each patch is read through the
 * one nearest to its corner's orientation, so a corner gives similar patches however the picture
 * is rolled.
 */
#include "trevik/tracking/PatchFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zembrit::tracking {
namespace {

constexpr int kBinCount = 90;
// 90 bins over 2 pi radians, so a bin spans 4 degrees.
constexpr float kBinsPerRadian = 14.323944F;

constexpr auto kGrid = feature::hip::squareGrid({-2, -1, 0, 1, 2});
using Patterns = std::array<feature::hip::Pattern<std::tuple_size_v<Patch>>, kBinCount>;

Patterns turnGrid() {
  Patterns patterns;
  for (int bin = 0; bin < kBinCount; ++bin) {
    const auto angle = static_cast<float>(bin * 2 * std::numbers::pi / kBinCount);
    patterns[bin] = feature::hip::turnPattern(kGrid, std::sin(angle), std::cos(angle));
  }
  return patterns;
}

/// The last half bin of a turn goes to the last bin, not round to the first.
int binOf(float orientation) {
  // Adding a half makes the later cut to int round to the nearest bin: 1 radian gives 14.32 + 0.5
  // = 14.82, hence bin 14, or 56 degrees.
  const float bin = orientation * kBinsPerRadian + 0.5F;
  // A negative or NaN orientation fails the test and takes bin 0.
  return bin > 0 ? static_cast<int>(std::min<float>(bin, kBinCount - 1)) : 0;
}

}  // namespace

int patchDifference(const Patch& a, const Patch& b) {
  int sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum;
}

void PatchFrame::assign(std::uint64_t frameTimestamp, const img::GreyImage& image,
                        const std::vector<corner::Corner>& levelCorners, int scale) {
  timestamp = frameTimestamp;
  corners.clear();
  patches.clear();
  const auto factor = static_cast<float>(scale);
  for (const corner::Corner& corner : levelCorners) {
    // Corners are kept in frame pixels, but the patch is read at the unscaled position because the
    // image is the level's own.
    corners.push_back({corner.x * factor, corner.y * factor, -1, corner.orientation});
    patches.push_back(samplePatch(image, corner.x, corner.y, corner.orientation));
  }
}

Patch PatchFrame::samplePatch(const img::GreyImage& image, float x, float y, float orientation) {
  static const Patterns patterns = turnGrid();
  const auto values = feature::hip::interpolate(image, x, y, patterns[binOf(orientation)]);
  Patch patch;
  std::transform(values.begin(), values.end(), patch.begin(),
                 [](float value) { return static_cast<unsigned char>(static_cast<int>(value)); });
  return patch;
}

}  // namespace zembrit::tracking
