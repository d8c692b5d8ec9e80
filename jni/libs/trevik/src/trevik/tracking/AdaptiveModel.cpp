/*
 * Refines a target's reference features from the frames it is matched in. Each inlier match with a
 * non-zero error feeds the frame feature's bin masks to the histogram of its reference feature,
 * and a histogram that is due rewrites that feature's masks in place. A reset or a switch-off
 * drops the histograms but leaves the masks learnt so far.
 */
#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {

void TargetDetector::setTargetModelUpdate(const std::string& id, bool enabled) {
  withTarget(id, [&](TargetInfo& target) {
    target.modelUpdateEnabled = enabled;
    if (!enabled) target.featureHistograms.reset();
  });
}

void TargetDetector::resetAllTargetStates() {
  withEachTarget([](TargetInfo& target) { target.featureHistograms.reset(); });
}

void TargetDetector::updateFeatureHistograms(const Features& frameFeatures, TargetInfo& target) {
  const std::lock_guard lock(targetsMutex_);
  // The history must not be empty, and its newest entry must stem from frameFeatures, which
  // queryIndex indexes below.
  const HistoryEntry& entry = target.history.back();
  // A switch-off since the frame began has dropped the statistics; they must not come back.
  if (target.latched.modelUpdateEnabled && !target.modelUpdateEnabled) return;

  Features& references = target.fingerprint.features;
  if (!target.featureHistograms) {
    target.featureHistograms =
        std::make_unique<std::vector<FeatureHistogramData_HIP>>(references.size());
  }
  for (const auto& [index, residual] : entry.inliers) {
    const feature::LuminanceCorrespondence& match = entry.correspondences[index];
    if (match.error == 0) continue;
    FeatureHistogramData_HIP& histogram = (*target.featureHistograms)[match.referenceIndex];
    histogram.observe(frameFeatures[match.queryIndex].binMasks);
    if (!histogram.isDueForLearning()) continue;
    histogram.learn(references[match.referenceIndex].binMasks);
    target.featuresChanged();
  }
}

}  // namespace zembrit::tracking
