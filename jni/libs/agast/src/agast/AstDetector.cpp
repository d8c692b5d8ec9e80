#include "agast/AstDetector.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace agast {
namespace {

constexpr int kNone = -1;

/// Disjoint sets of candidates. The root of a set is its best member.
class Groups {
 public:
  explicit Groups(const std::vector<Corner>& candidates)
      : candidates_(candidates), parents_(candidates.size()) {
    std::iota(parents_.begin(), parents_.end(), 0);
  }

  bool isRoot(int candidate) const { return parents_[candidate] == candidate; }

  int rootOf(int candidate) {
    while (!isRoot(parents_[candidate])) {
      candidate = parents_[candidate] = parents_[parents_[candidate]];
    }
    return parents_[candidate];
  }

  /// Takes two roots and returns the one that remains: `examined` on equal scores.
  int join(int examined, int neighbour) {
    const int winner =
        candidates_[examined].score < candidates_[neighbour].score ? neighbour : examined;
    parents_[examined] = parents_[neighbour] = winner;
    return winner;
  }

 private:
  const std::vector<Corner>& candidates_;
  std::vector<int> parents_;
};

/// The latest candidate of a column.
struct ColumnEnd {
  int candidate = kNone;
  int rowBelow = kNone;
};

}  // namespace

void AstDetector::suppressNonMaxima() {
  const int count = static_cast<int>(candidates_.size());
  Groups groups(candidates_);
  std::vector<ColumnEnd> columns(static_cast<std::size_t>(std::max(width_, 0)));
  Corner previous{kNone, kNone};
  int previousRoot = 0;
  for (int i = 0; i < count; ++i) {
    const Corner corner = candidates_[i];
    // A rewritten list may hold anything.
    if (corner.x < 0 || corner.x >= width_ || corner.y < 0 || corner.y >= height_) continue;

    // Without a neighbour a candidate joins itself, which is cheaper than a mispredicted branch.
    const ColumnEnd above = std::exchange(columns[corner.x], {i, corner.y + 1});
    const int aboveRoot = groups.rootOf(above.rowBelow == corner.y ? above.candidate : i);
    const int root = groups.join(i, aboveRoot);
    const bool touchesLeft = (previous.y == corner.y) & (previous.x + 1 == corner.x);
    const bool joinsLeft = touchesLeft & (previousRoot != aboveRoot);
    previousRoot = groups.join(root, joinsLeft ? previousRoot : root);
    previous = corner;
  }

  maxima_.resize(candidates_.size());
  std::size_t kept = 0;
  for (int i = 0; i < count; ++i) {
    maxima_[kept] = candidates_[i];
    kept += groups.isRoot(i);
  }
  maxima_.resize(kept);
}

}  // namespace agast
