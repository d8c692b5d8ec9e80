#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace zembrit::io {

/// A range of memory as a byte source; see FileReader. The bytes must outlive the reader.
struct MemoryPtrReader {
  MemoryPtrReader(const void* bytes, int byteCount)
      : data(static_cast<const unsigned char*>(bytes)), size(byteCount), cursor(data) {}

  bool isValid() const { return data != nullptr; }

  /// Returns how many bytes it delivered.
  int read(void* destination, int count) {
    const int delivered = std::min(count, bytesLeft());
    if (delivered <= 0) return 0;
    std::memcpy(destination, cursor, static_cast<std::size_t>(delivered));
    cursor += delivered;
    return delivered;
  }

  /// False, and `value` and the cursor untouched, when less than a whole value is left.
  template <typename T>
  bool read(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (bytesLeft() < static_cast<int>(sizeof(T))) return false;
    std::memcpy(&value, cursor, sizeof(T));
    cursor += sizeof(T);
    return true;
  }

  bool eof() const { return bytesLeft() == 0; }

  int bytesLeft() const {
    const std::ptrdiff_t used = cursor - data;
    return data && used >= 0 && used < size ? size - static_cast<int>(used) : 0;
  }

  void rewind() { cursor = data; }

  const unsigned char* data;
  int size;
  const unsigned char* cursor;
};

}  // namespace zembrit::io
