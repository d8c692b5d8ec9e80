/*
 * Keeps recent detection results and optional data by timestamp, and answers queries with the
 * latest results at or before a given time. Results and optional data for a timestamp may arrive
 * in either order and meet in one entry. Before an answer is given, targets missing from the
 * chosen entry are filled in by interpolating between neighbouring entries. The public methods
 * take the mutex, and the helpers find, append and mergeResults rely on their caller holding it.
 */
#include "trevik/tracking/ResultQueue.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace zembrit::tracking {
namespace {

// How many entries to each side may fill a gap.
constexpr std::size_t kEntriesBefore = 5;
constexpr std::size_t kEntriesAfter = 4;

using ResultsById = std::map<std::string_view, const TargetDetectionResult*>;

/// Compared first: entries need not come in the order of time.
bool areApart(std::uint64_t a, std::uint64_t b, std::uint64_t gap) {
  // Subtracting the smaller from the larger keeps the unsigned difference from wrapping. A
  // distance of exactly the gap already counts as apart.
  return (a > b ? a - b : b - a) >= gap;
}

/// Keeps the first result that it is given for each id.
void collect(const ResultQueue::Entry& entry, ResultsById& nearest) {
  if (!entry.results) return;
  // Callers walk outwards from the chosen entry, so the first result is the nearest. The keys and
  // pointers refer into the entry's vector, which must not change while the map is in use.
  for (const auto& result : *entry.results) nearest.try_emplace(result.targetId, &result);
}

TargetDetectionResult interpolate(const TargetDetectionResult& previous,
                                  const TargetDetectionResult& next, std::uint64_t timestamp) {
  // Needs previous < timestamp < next, or the unsigned differences wrap or divide by zero. With
  // 100, 110 and 140 the progress is 10 / 40 = 0.25, so the previous pose weighs 0.75.
  const float progress = static_cast<float>(timestamp - previous.timestamp) /
                         static_cast<float>(next.timestamp - previous.timestamp);
  TargetDetectionResult result;
  result.targetId = previous.targetId;
  result.timestamp = timestamp;
  result.portraitOrientation = previous.portraitOrientation;
  previous.pose.interpolate(next.pose, 1 - progress, result.pose);
  result.modelView = result.pose.toMatrix();
  return result;
}

}  // namespace

void ResultQueue::clear() {
  const std::lock_guard lock(entriesMutex_);
  entries_.clear();
}

void ResultQueue::publishResults(std::uint64_t timestamp, const DetectionResults& results) {
  const std::lock_guard lock(entriesMutex_);
  Entry* entry = find(timestamp);
  if (!entry) {
    // An empty list is filed too, so a frame without detections can still be selected and have its
    // gaps filled.
    append({timestamp, std::make_shared<DetectionResults>(results), nullptr});
  } else if (!results.empty()) {
    // An entry made by setOptionalData has no list yet.
    if (!entry->results) entry->results = std::make_shared<DetectionResults>();
    // Publishing again for the same timestamp adds to the earlier results instead of replacing
    // them.
    entry->results->insert(entry->results->end(), results.begin(), results.end());
  }
}

void ResultQueue::setOptionalData(std::uint64_t timestamp,
                                  const std::shared_ptr<TargetDetectorOptionalData>& data) {
  const std::lock_guard lock(entriesMutex_);
  if (Entry* entry = find(timestamp)) {
    entry->optionalData = data;
  } else {
    append({timestamp, nullptr, data});
  }
}

ResultQueue::Entry ResultQueue::entryFor(std::uint64_t timestamp, std::uint64_t gap) {
  const std::lock_guard lock(entriesMutex_);
  // Compared, not subtracted: a difference of any two timestamps can wrap.
  std::optional<std::size_t> selected;
  // Entries may be out of order, so all are searched; those holding only optional data are passed
  // over.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::uint64_t filed = entries_[i].timestamp;
    if (entries_[i].results && filed <= timestamp &&
        (!selected || filed > entries_[*selected].timestamp)) {
      selected = i;
    }
  }
  if (!selected || areApart(timestamp, entries_[*selected].timestamp, gap)) return {};

  // The filled-in results stay in the stored entry, and a later query finds them there as the
  // entry's own.
  mergeResults(*selected, gap);
  const Entry& entry = entries_[*selected];
  // The list is copied so that later publishing cannot change what the caller holds, while the
  // optional data stays shared.
  return {entry.timestamp, std::make_shared<DetectionResults>(*entry.results), entry.optionalData};
}

ResultQueue::Entry* ResultQueue::find(std::uint64_t timestamp) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.timestamp == timestamp; });
  return found == entries_.end() ? nullptr : &*found;
}

void ResultQueue::append(Entry entry) {
  entries_.push_back(std::move(entry));
  while (entries_.size() > capacity_) entries_.pop_front();
}

void ResultQueue::mergeResults(std::size_t position, std::uint64_t gap) {
  // Neighbours are looked at up to the first gap on each side.
  const auto sameStretch = [&](std::size_t neighbour, std::size_t towardsPosition) {
    // Each step is measured from the entry beside it, not from the chosen one: with a gap of 50,
    // an entry at 100 is reached from 180 by way of 140.
    return !areApart(entries_[neighbour].timestamp, entries_[towardsPosition].timestamp, gap);
  };
  ResultsById before, after;
  // Bounding by the position keeps the unsigned index from running below zero.
  for (std::size_t i = 1; i <= std::min(kEntriesBefore, position); ++i) {
    if (!sameStretch(position - i, position - i + 1)) break;
    collect(entries_[position - i], before);
  }
  for (std::size_t i = 1; i <= kEntriesAfter && position + i < entries_.size(); ++i) {
    if (!sameStretch(position + i, position + i - 1)) break;
    collect(entries_[position + i], after);
  }
  Entry& entry = entries_[position];
  // A target that the entry already has needs no filling, and its own result stands.
  for (const TargetDetectionResult& own : *entry.results) before.erase(own.targetId);

  for (const auto& [id, previous] : before) {
    const auto next = after.find(id);
    // Poses of two conventions, as around a switch of orientation, are a quarter turn apart.
    if (next == after.end() || previous->portraitOrientation != next->second->portraitOrientation) {
      continue;
    }
    // Position in the queue does not prove order in time, so this check secures what interpolate
    // needs.
    if (previous->timestamp < entry.timestamp && entry.timestamp < next->second->timestamp) {
      // Growing this list leaves the maps valid, as they point only into the lists of other
      // entries.
      entry.results->push_back(interpolate(*previous, *next->second, entry.timestamp));
    }
  }
}

}  // namespace zembrit::tracking
