#pragma once

#include <cstdint>

#include "trevik/feature/FeaturePolicies.h"

namespace zembrit::feature {

/// One match between two lists of features.
template <typename Policy>
struct Correspondence {
  std::int32_t queryIndex = 0;
  std::int32_t referenceIndex = 0;
  std::int32_t error = 0;  ///< Of the two descriptors: 0 to 64.

  bool operator==(const Correspondence&) const = default;
};

using LuminanceCorrespondence = Correspondence<hip::FeaturePolicyLuminance>;

}  // namespace zembrit::feature
