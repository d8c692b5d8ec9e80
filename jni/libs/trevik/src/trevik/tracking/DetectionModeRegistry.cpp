/*
 * Turns the ids of found targets, or their absence for period_ calls, into modes set on the
 * detector.
 */
#include "trevik/tracking/DetectionModeRegistry.h"

#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {

void DetectionModeRegistry::update(const std::vector<std::string>& previousIds) {
  bool defaultApplied = false;
  for (const std::string& id : previousIds) {
    const auto found = configurations_.find(id);
    if (found != configurations_.end() && found->second) apply(*found->second, defaultApplied);
  }
  // With a period_ of 3, the third call without ids applies the default configuration and restarts
  // the count.
  if (previousIds.empty() && defaultConfiguration_ && ++idleFrameCount_ >= period_) {
    idleFrameCount_ = 0;
    apply(*defaultConfiguration_, defaultApplied);
  }
}

void DetectionModeRegistry::apply(const DetectionModeConfigurationBase& configuration,
                                  bool& defaultApplied) {
  // Only the first configuration of an update may set all modes; the default of a second found
  // target would otherwise overwrite the focus just given to the first.
  if (!defaultApplied && configuration.defaultMode != kNoMode) {
    detector_->setAllTargetModes(configuration.defaultMode);
  }
  defaultApplied = true;

  std::vector<std::pair<std::string, int>> modes;
  for (const int mode : {kNotScanned, kSliced, kFocused}) {
    for (const std::string& id : configuration.targetIds(mode)) modes.emplace_back(id, mode);
  }
  detector_->setTargetModes(modes);
}

}  // namespace zembrit::tracking
