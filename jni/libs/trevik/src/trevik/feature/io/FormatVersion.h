#pragma once

namespace zembrit::feature::io {

/// The versions of the block format. The plain ones leave features and index table uncompressed.
enum FormatVersion : int {
  kNoFormatVersion = -1,
  kLuminanceFormat,
  kColorFormat,
  kPlainLuminanceFormat,
  kPlainColorFormat,
  kDBriefFormat,
  kBinSiftFormat,
};

constexpr bool isKnownFormat(int version) {
  return version >= kLuminanceFormat && version <= kBinSiftFormat;
}

namespace impl {

// Among the HIP versions one bit says colour and one says plain.
inline constexpr int kColorBit = kColorFormat;
inline constexpr int kPlainBit = kPlainLuminanceFormat;

constexpr int withBit(int version, int bit, bool set) {
  if (version < kLuminanceFormat || version > kPlainColorFormat) return kNoFormatVersion;
  return set ? version | bit : version & ~bit;
}

}  // namespace impl

// The twins of a HIP version; kNoFormatVersion for any other.

constexpr int luminanceVersionOf(int version) {
  return impl::withBit(version, impl::kColorBit, false);
}

constexpr int colorVersionOf(int version) {
  return impl::withBit(version, impl::kColorBit, true);
}

constexpr int compressedVersionOf(int version) {
  return impl::withBit(version, impl::kPlainBit, false);
}

constexpr int uncompressedVersionOf(int version) {
  return impl::withBit(version, impl::kPlainBit, true);
}

}  // namespace zembrit::feature::io
