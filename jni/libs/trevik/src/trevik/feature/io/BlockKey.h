#pragma once

#include <cstdint>
#include <tuple>

namespace zembrit::feature::io {

enum TargetFingerprintBlockId : std::uint32_t {
  INFO_BLOCK,
  END_BLOCK,
  GEOMETRY_BLOCK,
  VIEWPOINT_BLOCK,
  HIP_FEATURE_BLOCK,
  HIP_COLOR_FEATURE_BLOCK,
  HIP_INDEX_BLOCK,
  DBRIEF_AUXILIARY_BLOCK,
  DBRIEF_FEATURE_BLOCK,
  DBRIEF_INDEX_BLOCK,
  BINSIFT_FEATURE_BLOCK,
  BINSIFT_INDEX_BLOCK,
};

namespace impl {

/// Fixes the layout of a block's payload. Every block that is known has version 0.
struct BlockKey {
  std::uint32_t id;
  std::int32_t version = 0;

  bool operator==(const BlockKey&) const = default;
  bool operator<(const BlockKey& other) const {
    return std::tie(version, id) < std::tie(other.version, other.id);
  }
};

/// Stands for the file as a whole, and for a block whose header could not be read.
inline constexpr BlockKey kNoBlock{0xFFFFFFFF, -1};

}  // namespace impl
}  // namespace zembrit::feature::io
