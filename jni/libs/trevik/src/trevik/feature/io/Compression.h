#pragma once

#include "trevik/feature/io/ByteSources.h"

namespace zembrit::io {

enum ZlibStatus : int {
  ZLIB_OK,
  ZLIB_MEMORY,
  ZLIB_BUFFER,  ///< The output did not fit.
  ZLIB_INVALID,
  ZLIB_FAILED,
};

/// Any negative level stands for it. Levels above 9 count as 9.
inline constexpr int kDefaultCompression = -1;

int zlibCompress(const std::uint8_t* data, int size, Bytes& output, int level);

/// The stream may turn out shorter than `expectedSize`, but not longer. That size is not trusted:
/// beyond a megabyte, memory is taken only as the stream fills it.
int zlibUncompress(const std::uint8_t* data, int size, Bytes& output, unsigned expectedSize);
int zlibUncompress(const std::uint8_t* data, int size, std::uint8_t* output, unsigned capacity);

/// A zlib stream followed by the plain length in eight bytes, of which the low four count.
bool compressBlock(const Bytes& input, Bytes& output, int level);
bool uncompressBlock(const Bytes& input, Bytes& output);

}  // namespace zembrit::io
