/*
 * Holds a bounded run of entries, oldest first: push appends at the end, back reads that end, and
 * lastTrackedEntry searches backwards from just before it.
 */
#include "trevik/tracking/TargetHistory.h"

#include <algorithm>

#include "ostrium/geom/TargetPose.h"
#include "ostrium/log/Failure.h"

namespace zembrit::tracking {

void History::turnPosesTo(int orientation) {
  if (orientation == portraitOrientation) return;
  const auto turn = [&](geom::EulerPose& pose) {
    pose.fromMatrix(geom::poseInOrientation(pose.toMatrix(), portraitOrientation, orientation));
  };
  for (const auto& entry : entries) {
    for (geom::EulerPose* pose :
         {&entry->detectionPose, &entry->trackingPose, &entry->interFramePose, &entry->pose}) {
      turn(*pose);
    }
  }
  // Set last, since the lambda reads the old value by reference as the convention each pose is
  // turned from.
  portraitOrientation = orientation;
}

void History::push(std::uint64_t timestamp) {
  entries.push_back(std::make_unique<HistoryEntry>());
  entries.back()->timestamp = timestamp;
  // A capacity of 0 acts as 1. With capacity 3 and 4 entries, 3 are kept and the first is erased.
  const std::size_t kept = std::clamp<std::size_t>(capacity, 1, entries.size());
  entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kept));
}

HistoryEntry& History::back() {
  OSTRIUM_FORCED_ASSERT(!entries.empty());
  return *entries.back();
}

const HistoryEntry& History::back() const {
  OSTRIUM_FORCED_ASSERT(!entries.empty());
  return *entries.back();
}

const HistoryEntry* History::lastTrackedEntry(std::size_t maxAge) const {
  // With 5 entries and a maxAge of 3, this tries indices 3, 2 and 1.
  for (std::size_t age = 1; age < entries.size() && age <= maxAge; ++age) {
    const HistoryEntry& entry = *entries[entries.size() - 1 - age];
    if (entry.valid) return &entry;
  }
  return nullptr;
}

}  // namespace zembrit::tracking
