/*
 * Counts matches by level and error, then turns each row into running sums, so that a query is a
 * lookup instead of a pass over the matches.
 */
#include "trevik/tracking/ErrorHistogram.h"

#include <algorithm>
#include <numeric>

namespace zembrit::tracking {

ErrorHistogram::ErrorHistogram(const Matches& matches, const Features& references, int maxError) {
  const int lastColumn = std::min(maxError, feature::hip::kSampleCount);
  for (const auto& match : matches) {
    if (match.error > lastColumn) continue;
    const int level = references[match.referenceIndex].level;
    ++cumulativeByLevel_.try_emplace(level, lastColumn + 1).first->second[match.error];
  }
  // Errors 0, 2 and 2 with a last column of 3 give the row 1, 0, 2, 0, which becomes 1, 1, 3, 3.
  for (auto& [level, row] : cumulativeByLevel_)
    std::partial_sum(row.begin(), row.end(), row.begin());
}

int ErrorHistogram::countUpTo(int error, int level) const {
  const auto found = cumulativeByLevel_.find(level);
  if (found == cumulativeByLevel_.end() || error < 0) return 0;
  const std::vector<int>& row = found->second;
  // Beyond the last column the count stays at the row's total.
  return error < std::ssize(row) ? row[error] : row.back();
}

int ErrorHistogram::countUpTo(int error) const {
  int count = 0;
  for (const auto& [level, row] : cumulativeByLevel_) count += countUpTo(error, level);
  return count;
}

}  // namespace zembrit::tracking
