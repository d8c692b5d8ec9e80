#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <mutex>

#include "trevik/tracking/TargetDetectionResult.h"

namespace zembrit::tracking {

/// The results of the latest frames by timestamp. Safe on any thread; its lock is a leaf.
class ResultQueue {
 public:
  struct Entry {
    std::uint64_t timestamp = 0;
    std::shared_ptr<DetectionResults> results;  ///< Null until some are published.
    std::shared_ptr<TargetDetectorOptionalData> optionalData;
  };

  explicit ResultQueue(std::uint32_t capacity) : capacity_(capacity) {}

  void clear();

  // Both add to the timestamp's entry, or make a new one, which may push out the oldest.
  void publishResults(std::uint64_t timestamp, const DetectionResults& results);
  void setOptionalData(std::uint64_t timestamp,
                       const std::shared_ptr<TargetDetectorOptionalData>& data);

  /// The latest entry with results that is not after the timestamp, or a blank one. The list is the
  /// caller's own. Targets that the frames around it saw and it missed are interpolated.
  ///
  /// Entries that came `gap` or more apart are of two stretches of frames, as before and after a
  /// pause: the latest entry is blank for a timestamp a gap after it, and no result is interpolated
  /// from the other side of one.
  Entry entryFor(std::uint64_t timestamp,
                 std::uint64_t gap = std::numeric_limits<std::uint64_t>::max());

 private:
  // All need entriesMutex_.
  Entry* find(std::uint64_t timestamp);
  void append(Entry entry);
  void mergeResults(std::size_t position, std::uint64_t gap);

  const std::uint32_t capacity_;
  std::deque<Entry> entries_;  // As they came: two producers may not keep the order of time.
  std::mutex entriesMutex_;
};

}  // namespace zembrit::tracking
