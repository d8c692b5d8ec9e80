#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ostrium/img/Image.h"
#include "trevik/corner/Corner.h"
#include "trevik/feature/hip/PatchSampling.h"
#include "trevik/tracking/TargetHistory.h"

namespace zembrit::tracking {

/// The grey levels on a 5 x 5 grid around a corner, turned by its orientation, in row order.
using Patch = std::array<unsigned char, feature::hip::kSmallPatchSampleCount>;

/// The sum of the absolute differences.
int patchDifference(const Patch& a, const Patch& b);

/// What patch tracking remembers of a frame.
struct PatchFrame {
  std::uint64_t timestamp = 0;
  std::vector<corner::Corner> corners;  ///< In the frame's pixels, without scores.
  std::vector<Patch> patches;           ///< One for each corner.

  /// From the corners of a pyramid level, which must lie 4 pixels inside its image.
  void assign(std::uint64_t frameTimestamp, const img::GreyImage& image,
              const std::vector<corner::Corner>& levelCorners, int scale);

  static Patch samplePatch(const img::GreyImage& image, float x, float y, float orientation);
};

/// Pairs each current corner in the region with the most similar of the stored corners nearest to
/// it that lie in the region and in or near the outline, if their patches differ by less than 800.
void matchPatches(const PatchFrame& current, const PatchFrame& stored, const Quad& region,
                  const Polygon& outline, Matches& matches);

}  // namespace zembrit::tracking
