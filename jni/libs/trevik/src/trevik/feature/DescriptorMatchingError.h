#pragma once

#include <bit>
#include <cstdint>

#include "trevik/feature/Feature.h"

namespace zembrit::feature {

namespace hip {

/// The number of samples for which both descriptors flag the same bin.
inline int countSharedSamples(const BinMasks& a, const BinMasks& b) {
  return std::popcount((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3]) |
                       (a[4] & b[4]));
}

}  // namespace hip

/// The number of a frame feature's samples that lie in a bin which the target's feature calls rare.
template <typename Policy>
struct DescriptorMatchingErrorQueryReference {
  int operator()(const Feature<Policy>& query, const Feature<Policy>& reference) const {
    return hip::countSharedSamples(query.binMasks, reference.binMasks);
  }
};

/// The number of samples whose bins differ between two frame features.
template <typename Policy>
struct DescriptorMatchingErrorQueryQuery {
  int operator()(const Feature<Policy>& a, const Feature<Policy>& b) const {
    return hip::kSampleCount - hip::countSharedSamples(a.binMasks, b.binMasks);
  }
};

}  // namespace zembrit::feature
