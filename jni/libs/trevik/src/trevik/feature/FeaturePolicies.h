#pragma once

#include <cstdint>

#include "trevik/feature/MultiIndexTable.h"

// A policy is a tag that selects the feature record and the index table. Only the luminance policy
// is extracted and matched; the others occur in fingerprint files.
namespace zembrit::feature {

namespace hip {

/// Histogrammed intensity patches (HIP) of the grey image.
struct FeaturePolicyLuminance {
  using IndexTable = MultiIndexTable<32, std::uint16_t>;
};

/// The same, and of two chroma images of half the resolution.
struct FeaturePolicyColor {
  using IndexTable = MultiIndexTable<32, std::uint16_t>;
};

}  // namespace hip

namespace dbrief {
struct FeaturePolicyDBrief {
  using IndexTable = MultiIndexTable<16, std::uint16_t>;
};
}  // namespace dbrief

namespace sift {
struct FeaturePolicyBinSIFT {
  using IndexTable = MultiIndexTable<8, std::uint8_t>;
};
}  // namespace sift

}  // namespace zembrit::feature
