/*
 * Builds the match finder on first use after each reset, and orders targets whose histories must
 * hold an entry.
 */
#include "trevik/tracking/TargetInfo.h"

namespace zembrit::tracking {

const feature::BestMatchFinder& TargetInfo::matchFinder() {
  return matchFinder_ ? *matchFinder_ : matchFinder_.emplace(fingerprint);
}

bool compareByVisibilityCost(const TargetInfo* a, const TargetInfo* b) {
  return a->history.back().visibilityCost < b->history.back().visibilityCost;
}

}  // namespace zembrit::tracking
