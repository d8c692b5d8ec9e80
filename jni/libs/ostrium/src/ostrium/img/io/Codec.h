#pragma once

// The codecs neither throw nor log. An operation that fails sets the caller's `failed`, and none
// clears it. One object handles one picture, on one thread at a time.

namespace zembrit::img::io {

/// As a stride: rows of decoded pixels without gaps.
inline constexpr int kTightRows = -1;

/// A picture of 8-bit samples. All three are positive, and at four bytes a pixel it fits a buffer.
struct PictureHeader {
  int width = -1;
  int height = -1;
  int channels = -1;  ///< Grey, grey and alpha, RGB, or RGBA.
};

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
