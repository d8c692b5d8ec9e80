#pragma once

#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {

/// What the steps of one call of `detect` hand to one another.
struct TargetDetector::Pass {
  TargetMap snapshot;
  MatchStatistics* statistics = nullptr;

  /// Some target is focused. Otherwise the frame scans.
  bool focused = false;
  /// For the stages that work on the frame alone. Each target goes by that of its own mode.
  Configuration configuration;
  /// Empty until a target needs them: a frame that only tracks patches never does.
  std::shared_ptr<Features> features = std::make_shared<Features>();

  // Whom to look for, in this order.
  TargetList candidates;  ///< Linked to a focused target, and better placed than it.
  TargetList focusedTargets;
  TargetList scannedTargets;
};

}  // namespace zembrit::tracking
