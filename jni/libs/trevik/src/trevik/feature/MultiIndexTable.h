#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace zembrit::feature {

/// Files the features of a target by bin index, so that a query meets only a few of them.
template <std::size_t BucketCount, typename Index>
struct MultiIndexTable {
  using Entry = Index;
  static constexpr std::size_t kBucketCount = BucketCount;

  /// Positions in the target's feature list. A feature may be in several buckets or in none.
  std::array<std::vector<Entry>, BucketCount> buckets;

  bool operator==(const MultiIndexTable&) const = default;
};

}  // namespace zembrit::feature
