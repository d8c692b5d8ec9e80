#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "trevik/feature/BestMatchFinder.h"
#include "trevik/feature/TargetFingerprint.h"
#include "trevik/tracking/DetectionMode.h"
#include "trevik/tracking/FeatureHistogram.h"
#include "trevik/tracking/TargetHistory.h"

namespace zembrit::tracking {

/// What other threads may set on a target, under the detector's targets mutex.
struct TargetSwitches {
  int mode = kNotScanned;
  bool active = true;  ///< An inactive target takes no part in a frame.
  bool modelUpdateEnabled = false;
  /// Applied to the picture's pixels after each homography, before a pose is made of it.
  Eigen::Matrix3f homographyCorrection = Eigen::Matrix3f::Identity();

  bool isActiveIn(DetectionMode wanted) const { return active && mode == wanted; }
};

/// All that the detector keeps about one target. Unless noted, only a running frame touches it.
class TargetInfo : public TargetSwitches {
 public:
  using History = tracking::History;
  using HistoryEntry = tracking::HistoryEntry;
  using FeatureHistogramData_HIP = tracking::FeatureHistogramData_HIP;

  TargetInfo() = default;
  TargetInfo(const TargetInfo&) = delete;
  TargetInfo& operator=(const TargetInfo&) = delete;

  /// The switches as they stood when the frame began. The stages read no others.
  TargetSwitches latched;
  int index = 0;  ///< Its place among the frame's targets, by id.
  std::string id;

  /// Whoever changes its features or its index table calls `featuresChanged`.
  feature::LuminanceFingerprint fingerprint;
  History history;

  /// One for each feature, from the first model update on. Under the targets mutex.
  std::unique_ptr<std::vector<FeatureHistogramData_HIP>> featureHistograms;
  /// How often each feature was an inlier of a frame with a pose. Empty before the first.
  std::vector<std::uint32_t> inlierHits;

  const feature::BestMatchFinder& matchFinder();
  void featuresChanged() { matchFinder_.reset(); }

  /// Keeps, on each level, the features with most hits, up to this share of the level's hits.
  /// Features with equally many stay or go together. Does nothing without `inlierHits`.
  void reduceFeatures(float keepFraction);

 private:
  std::optional<feature::BestMatchFinder> matchFinder_;
};

using TargetMap = std::map<std::string, std::shared_ptr<TargetInfo>>;
using TargetList = std::vector<TargetInfo*>;

/// By their newest entries, the better placed first.
bool compareByVisibilityCost(const TargetInfo* a, const TargetInfo* b);

}  // namespace zembrit::tracking
