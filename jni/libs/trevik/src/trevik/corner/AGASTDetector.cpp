#include "trevik/corner/AGASTDetector.h"

#include <algorithm>

#include "agast/RingDetector.h"
#include "trevik/corner/CollectCorners.h"

namespace zembrit::corner {
namespace {

int countStrips(const DetectionOptions& options) {
  if (!options.pool) return 1;
  if (options.numCores <= 0) {
    throwLoggedRuntimeError("[AGASTDetector::detect()] specified illegal number of cores");
  }
  return options.numCores;
}

bool liesInside(const Region& region, const img::GreyImage& image) {
  return region.x >= 0 && region.y >= 0 && region.width <= image.width - region.x &&
         region.height <= image.height - region.y;
}

/// The maxima of the region's rows from `firstRow` up to `endRow`, in the region's coordinates.
template <typename Engine>
std::vector<agast::Corner> detectInRows(const img::GreyImage& image, const Region& region,
                                        int firstRow, int endRow, const DetectionOptions& options) {
  const int top = std::max(firstRow - options.margin, 0);
  const int bottom = std::min(endRow + options.margin, region.height);
  const img::GreyImage view = image.view(region.x, region.y + top, region.width, bottom - top);
  Engine engine(view.width, view.height, view.stride, options.threshold);
  detectStrip(view, options.scorer, options.suppressor, engine);
  for (agast::Corner& corner : engine.maxima()) corner.y += top;
  return std::move(engine.maxima());
}

}  // namespace

void detectStrip(const img::GreyImage& view, const CornerScorer& scorer,
                 const CornerSuppressor& suppressor, agast::AstDetector& engine) {
  AGASTCornerAdapter adapter{&engine.candidates(), &engine.maxima()};
  if (scorer) {
    engine.detect(view.data);
    scorer(view, adapter);
  } else {
    engine.detectAndScore(view.data);
  }
  if (suppressor) {
    engine.maxima().clear();
    adapter = {&engine.candidates(), &engine.maxima()};
    suppressor(adapter);
  } else {
    engine.suppressNonMaxima();
  }
}

template <typename Engine>
std::vector<Corner> AGASTDetector<Engine>::detect(const img::GreyImage& image, const Region& region,
                                                  const DetectionOptions& options) {
  const int stripCount = countStrips(options);
  // The region that is left of a tiny pyramid level may even have a negative size.
  if (std::min(region.width, region.height) <= 2 * Engine::kBorderWidth) return {};
  OSTRIUM_FORCED_ASSERT(liesInside(region, image));

  std::vector<std::vector<agast::Corner>> strips(static_cast<std::size_t>(stripCount));
  thread::fanOut(options.pool, stripCount, [&](int strip) {
    const auto rows = thread::rangeOfShare(strip, stripCount, region.height);
    strips[strip] = detectInRows<Engine>(image, region, rows.begin, rows.end, options);
  });

  std::vector<agast::Corner>& merged = strips.front();
  for (int strip = 1; strip < stripCount; ++strip) {
    merged.insert(merged.end(), strips[strip].begin(), strips[strip].end());
  }
  std::vector<Corner> corners;
  collectCorners(merged, region.x, region.y, options.maxCorners, options.sortByScore, corners);
  return corners;
}

template struct AGASTDetector<agast::OastDetector9_16>;
template struct AGASTDetector<agast::AgastDetector5_8>;

}  // namespace zembrit::corner
