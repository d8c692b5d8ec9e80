/*
 * Binds the detector interface to an engine chosen at compile time. Both ways of detecting end in
 * one call to `AGASTDetector`, which gets the region together with the current settings, hooks and
 * pool. Nothing is stored by a detection, so the same object can serve one image after another.
 */
#pragma once

#include <vector>

#include "agast/RingDetector.h"
#include "trevik/corner/AGASTDetector.h"
#include "trevik/corner/CornerDetector.h"

namespace zembrit::corner {

/// A corner detector over one of the segment-test engines.
template <typename Engine>
class OASTCornerDetector : public CornerDetector {
 public:
  // Starts with the base's settings: threshold 20, one strip, unsorted.
  OASTCornerDetector() = default;
  OASTCornerDetector(int threshold, int numCores, bool sortByScore = false)
      : CornerDetector(threshold, numCores, sortByScore) {}

  // Also goes to the engine as the margin, so an override in a subclass would change both.
  int getBorder() const override { return Engine::kBorderWidth; }

  std::vector<Corner> detect(const img::GreyImage& image, int maxCorners) const override {
    return detectInRegion(image, 0, 0, image.width, image.height, maxCorners);
  }

  std::vector<Corner> detectInRegion(const img::GreyImage& image, int x, int y, int width,
                                     int height, int maxCorners) const override {
    // The settings are read afresh here, so a setter takes effect from the next detection.
    return AGASTDetector<Engine>::detect(image, {x, y, width, height},
                                         {.threshold = threshold_,
                                          .maxCorners = maxCorners,
                                          .sortByScore = sortByScore_,
                                          .scorer = customScorer_,
                                          .suppressor = customSuppressor_,
                                          .numCores = numCores_,
                                          .margin = getBorder(),
                                          .pool = pool_});
  }

  // An empty function restores the engine's own step.
  void setCustomScorer(const CornerScorer& scorer) { customScorer_ = scorer; }
  void setCustomSuppressor(const CornerSuppressor& suppressor) { customSuppressor_ = suppressor; }

 private:
  // Both start empty, which leaves scoring and suppression to the engine.
  CornerScorer customScorer_;
  CornerSuppressor customSuppressor_;
};

using OAST916CornerDetector = OASTCornerDetector<agast::OastDetector9_16>;
using OAST58CornerDetector = OASTCornerDetector<agast::AgastDetector5_8>;

}  // namespace zembrit::corner
