#pragma once

#include <map>
#include <vector>

#include "trevik/tracking/TargetHistory.h"

namespace zembrit::tracking {

/// How many of a frame's matches with one target stay within each error, by the level of the
/// target's feature. Only levels that occur take memory: a file can name any level.
class ErrorHistogram {
 public:
  /// Matches with an error above `maxError` are left out.
  ErrorHistogram(const Matches& matches, const Features& references, int maxError);

  int countUpTo(int error, int level) const;

  /// On all levels.
  int countUpTo(int error) const;

 private:
  std::map<int, std::vector<int>> cumulativeByLevel_;
};

}  // namespace zembrit::tracking
