#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "trevik/tracking/DetectionMode.h"
#include "trevik/tracking/TargetLinkGraph.h"

namespace zembrit::tracking {

/// The modes that all targets get: after one of them was found, or by default. It does not change
/// once it is made.
struct DetectionModeConfigurationBase {
  virtual ~DetectionModeConfigurationBase() = default;

  const std::vector<std::string>& targetIds(int mode) const;

  int defaultMode = kNoMode;  ///< Of every target that no list names.
  std::vector<std::string> focusedIds;
  std::vector<std::string> slicedIds;
  std::vector<std::string> unscannedIds;
  std::vector<std::string> otherIds;
};

using DetectionModeConfigurationPtr = std::shared_ptr<DetectionModeConfigurationBase>;

/// Makes a target's configuration, and for the empty id the default one.
using DetectionModeCreator = std::function<DetectionModeConfigurationPtr(const std::string& id)>;

/// All targets are scanned until one is found, which is then the only one.
struct DetectionModeConfigurationSimple : DetectionModeConfigurationBase {
  DetectionModeConfigurationSimple();
  explicit DetectionModeConfigurationSimple(const std::string& targetId);
};

/// The same, but those linked to the found target, as the links stand now, are still scanned.
struct DetectionModeConfigurationSlicing : DetectionModeConfigurationSimple {
  DetectionModeConfigurationSlicing() = default;
  DetectionModeConfigurationSlicing(const std::string& targetId,
                                    const core::tracking::TargetLinkGraph& links);
};

DetectionModeConfigurationPtr createSimpleDetectionModeConfiguration(const std::string& targetId);

struct DetectionModeConfigurationSlicingCreator {
  /// The graph must outlive the creator.
  explicit DetectionModeConfigurationSlicingCreator(const core::tracking::TargetLinkGraph* links)
      : links(links) {}

  DetectionModeConfigurationPtr create(const std::string& targetId) const;

  const core::tracking::TargetLinkGraph* links;
};

}  // namespace zembrit::tracking
