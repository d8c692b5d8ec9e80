#pragma once

#include <map>

#include "trevik/tracking/DetectionModeConfiguration.h"

namespace zembrit::tracking {

class TargetDetector;

/// Gives the detector's targets their modes before each frame. Its owner does the locking.
class DetectionModeRegistry {
 public:
  explicit DetectionModeRegistry(TargetDetector* detector,
                                 DetectionModeConfigurationPtr defaultConfiguration = nullptr)
      : detector_(detector), defaultConfiguration_(std::move(defaultConfiguration)) {}

  void setDefaultConfiguration(const DetectionModeConfigurationPtr& configuration) {
    defaultConfiguration_ = configuration;
  }

  /// The number of frames without a finding after which the default configuration applies.
  void setPeriod(int frames) { period_ = static_cast<unsigned>(frames); }

  void setConfiguration(const std::string& id, const DetectionModeConfigurationPtr& configuration) {
    configurations_[id] = configuration;
  }
  void removeConfiguration(const std::string& id) { configurations_.erase(id); }

  /// The default one stays.
  void clearConfigurations() { configurations_.clear(); }

  /// Applies the configurations of the targets that the previous frame found. Only the first resets
  /// all modes; where their lists disagree the last wins.
  void update(const std::vector<std::string>& previousIds);

 private:
  void apply(const DetectionModeConfigurationBase& configuration, bool& defaultApplied);

  TargetDetector* detector_;
  std::map<std::string, DetectionModeConfigurationPtr> configurations_;
  DetectionModeConfigurationPtr defaultConfiguration_;
  unsigned period_ = 5;
  unsigned idleFrameCount_ = 0;  // A finding does not reset it.
};

}  // namespace zembrit::tracking
