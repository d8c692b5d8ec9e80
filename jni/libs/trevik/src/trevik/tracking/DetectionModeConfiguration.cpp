/*
 * Builds the lists that say which targets are focused or sliced, and the mode of those not listed.
 * An empty id gives the default configuration, where the lists are empty and each target is
 * sliced. The id of a found target gives one that focuses it.
 */
#include "trevik/tracking/DetectionModeConfiguration.h"

namespace zembrit::tracking {

const std::vector<std::string>& DetectionModeConfigurationBase::targetIds(int mode) const {
  if (mode == kFocused) return focusedIds;
  if (mode == kSliced) return slicedIds;
  return mode == kNotScanned ? unscannedIds : otherIds;
}

DetectionModeConfigurationSimple::DetectionModeConfigurationSimple() {
  defaultMode = kSliced;
}

DetectionModeConfigurationSimple::DetectionModeConfigurationSimple(const std::string& targetId) {
  defaultMode = kNotScanned;
  focusedIds = {targetId};
}

DetectionModeConfigurationSlicing::DetectionModeConfigurationSlicing(
    const std::string& targetId, const core::tracking::TargetLinkGraph& links)
    : DetectionModeConfigurationSimple(targetId) {
  // If a is found and linked to b, focusedIds is {a}, slicedIds is {b}, and others fall to
  // kNotScanned. Skipping a itself keeps it out of a second list.
  for (const std::string& id : links.linkedTargets(targetId, true)) {
    if (id != targetId) slicedIds.push_back(id);
  }
}

DetectionModeConfigurationPtr createSimpleDetectionModeConfiguration(const std::string& targetId) {
  if (targetId.empty()) return std::make_shared<DetectionModeConfigurationSimple>();
  return std::make_shared<DetectionModeConfigurationSimple>(targetId);
}

DetectionModeConfigurationPtr DetectionModeConfigurationSlicingCreator::create(
    const std::string& targetId) const {
  if (targetId.empty()) return std::make_shared<DetectionModeConfigurationSlicing>();
  return std::make_shared<DetectionModeConfigurationSlicing>(targetId, *links);
}

}  // namespace zembrit::tracking
