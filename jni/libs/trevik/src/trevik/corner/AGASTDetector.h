#pragma once

#include <vector>

#include "ostrium/img/Image.h"
#include "ostrium/thread/FanOut.h"
#include "trevik/corner/Corner.h"
#include "trevik/corner/CornerHooks.h"

namespace zembrit::corner {

/// A rectangle of pixels.
struct Region {
  int x;
  int y;
  int width;
  int height;
};

/// The settings of one detection, as `CornerDetector` describes them.
struct DetectionOptions {
  int threshold;
  int maxCorners;
  bool sortByScore;
  const CornerScorer& scorer;
  const CornerSuppressor& suppressor;
  int numCores;
  int margin;  ///< The rows by which a strip's view overlaps each neighbour: the engine's border.
  thread::ThreadPool* pool;
};

/// Runs an engine of agast/RingDetector.h over a region, in one pass or in horizontal strips.
template <typename Engine>
struct AGASTDetector {
  static std::vector<Corner> detect(const img::GreyImage& image, const Region& region,
                                    const DetectionOptions& options);
};

/// Detects, scores and suppresses in one view. The result is the engine's maxima.
void detectStrip(const img::GreyImage& view, const CornerScorer& scorer,
                 const CornerSuppressor& suppressor, agast::AstDetector& engine);

}  // namespace zembrit::corner
