#pragma once

// The codecs neither throw nor log. An operation that fails sets the caller's `failed`, and none
// clears it. One object handles one picture, on one thread at a time.

#include <cstdint>

namespace zembrit::img::io {

/// As a stride: rows of decoded pixels without gaps.
inline constexpr int kTightRows = -1;

/// A picture of 8-bit samples. All three are positive, and at four bytes a pixel it fits a buffer.
struct PictureHeader {
  int width = -1;
  int height = -1;
  int channels = -1;  ///< Grey, grey and alpha, RGB, or RGBA.
};

/// One bit for a pixel at deflate's best ratio. No complete Huffman-coded JPEG comes near it: each
/// 8 x 8 block costs at least a bit, so this still lets through one cut to a sixteenth of its
/// length.
inline constexpr std::int64_t kMaxPixelsPerFileByte = 8 * 1032;

/// Whether so few bytes of a file can hold a picture of that size at all. It keeps a small hostile
/// file from claiming a buffer of gigabytes.
inline bool couldHold(int fileBytes, const PictureHeader& header) {
  return std::int64_t{header.width} * header.height <= fileBytes * kMaxPixelsPerFileByte;
}

/// For an owner that holds a codec by a plain pointer. A local variable needs neither call.
template <typename Codec>
struct HeapHandle {
  template <typename... Arguments>
  static void create(Codec*& out, Arguments... arguments) {
    out = new Codec(arguments...);
  }

  static void destroy(Codec*& handle) {
    delete handle;
    handle = nullptr;
  }

  HeapHandle() = default;
  HeapHandle(const HeapHandle&) = delete;
  HeapHandle& operator=(const HeapHandle&) = delete;
};

}  // namespace zembrit::img::io
