#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <fstream>
#include <vector>

#include "ostrium/io/FileReader.h"
#include "ostrium/io/MemoryPtrReader.h"

// Further sources with the operations of MemoryPtrReader.

namespace zembrit::io {

static_assert(std::endian::native == std::endian::little,
              "values are stored as they lie in memory");

using Bytes = std::vector<std::uint8_t>;

/// Large payloads go to and from a stream in pieces of this size.
inline constexpr std::size_t kStreamPieceBytes = 1'000'000;

/// Reads a vector, which must neither change nor die meanwhile. An empty one is a valid source.
struct VectorReader : MemoryPtrReader {
  VectorReader() : MemoryPtrReader(nullptr, 0) {}
  explicit VectorReader(const Bytes& bytes)
      : MemoryPtrReader(bytes.data(),
                        static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX))),
        vector(&bytes) {}

  bool isValid() const { return vector != nullptr; }

  const Bytes* vector = nullptr;
};

/// Reads a caller's stream.
struct StreamReader {
  int read(void* destination, int count) {
    return static_cast<int>(stream.read(static_cast<char*>(destination), count).gcount());
  }

  template <typename T>
  bool read(T& value) {
    return readWholeValue(*this, value);
  }

  std::ifstream& stream;
};

/// Whether a source or a sink, or a file stream in its place, has anything behind it.
template <typename Channel>
bool isUsable(const Channel& channel) {
  if constexpr (std::is_base_of_v<std::ios, Channel>) {
    return channel.is_open();
  } else {
    return channel.isValid();
  }
}

/// Reads `count` bytes, or as many as there are and then returns false. The buffer grows as they
/// arrive, so a false count costs no memory.
template <typename Source>
bool readBytes(Source& source, std::size_t count, Bytes& bytes) {
  bytes.clear();
  while (bytes.size() < count) {
    const std::size_t start = bytes.size();
    const auto wanted = static_cast<int>(std::min(count - start, kStreamPieceBytes));
    bytes.resize(start + static_cast<std::size_t>(wanted));
    const int delivered = source.read(bytes.data() + start, wanted);
    if (delivered < wanted) {
      bytes.resize(start + static_cast<std::size_t>(delivered));
      return false;
    }
  }
  return true;
}

/// Reads the values in order, and stops at the first that is not there.
template <typename Source, typename... Values>
bool readAll(Source& source, Values&... values) {
  return (source.read(values) && ...);
}

}  // namespace zembrit::io
