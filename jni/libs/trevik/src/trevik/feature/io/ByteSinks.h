#pragma once

#include <cstring>
#include <ostream>

#include "trevik/feature/io/ByteSources.h"

// Three sinks with the same operations. A write returns whether all of it arrived.

namespace zembrit::io {

/// Appends to a vector; without one it discards.
struct VectorWriter {
  bool isValid() const { return vector != nullptr; }

  bool write(const void* bytes, std::size_t count) const {
    const auto* const first = static_cast<const std::uint8_t*>(bytes);
    if (vector) std::copy(first, first + count, std::back_inserter(*vector));
    return isValid();
  }

  template <typename T>
  bool write(const T& value) const {
    return write(&value, sizeof(T));
  }

  Bytes* vector = nullptr;
};

/// Fills a caller's memory, and never passes its end.
struct MemoryPtrWriter {
  MemoryPtrWriter(void* area, int byteCount)
      : data(static_cast<std::uint8_t*>(area)), size(byteCount), cursor(data) {}

  bool isValid() const { return data != nullptr; }

  /// Writes as many of the bytes as fit.
  bool write(const void* bytes, std::size_t count) {
    const std::size_t fitting = std::min(count, room());
    cursor = std::copy_n(static_cast<const std::uint8_t*>(bytes), fitting, cursor);
    return fitting == count;
  }

  /// Writes all of the value or nothing.
  template <typename T>
  bool write(const T& value) {
    return room() >= sizeof(T) && write(&value, sizeof(T));
  }

  std::size_t room() const {
    return data ? static_cast<std::size_t>(std::max<std::ptrdiff_t>(size - (cursor - data), 0)) : 0;
  }

  std::uint8_t* data;
  int size;
  std::uint8_t* cursor;
};

/// Writes to a caller's stream. A failure may show only when that is flushed.
struct StreamWriter {
  bool write(const void* bytes, std::size_t count) const {
    for (std::size_t done = 0; done < count && stream; done += kStreamPieceBytes) {
      stream.write(static_cast<const char*>(bytes) + done,
                   static_cast<std::streamsize>(std::min(count - done, kStreamPieceBytes)));
    }
    return !stream.fail();
  }

  template <typename T>
  bool write(const T& value) const {
    return write(&value, sizeof(T));
  }

  std::ostream& stream;
};

/// Tries every value in order, also after one has failed.
template <typename Sink, typename... Values>
bool writeAll(Sink&& sink, const Values&... values) {
  bool whole = true;
  ((whole &= sink.write(values)), ...);
  return whole;
}

}  // namespace zembrit::io
