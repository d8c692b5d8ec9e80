#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

namespace zembrit::io {

/// Reads a plain value from a source that may deliver only part of it, which leaves it untouched.
template <typename Source, typename T>
bool readWholeValue(Source& source, T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  T whole;
  if (source.read(&whole, sizeof(T)) != sizeof(T)) return false;
  value = whole;
  return true;
}

/// A file as a byte source. It has the operations of MemoryPtrReader, so that decoders are written
/// once for both. It neither throws nor logs.
class FileReader {
 public:
  explicit FileReader(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool isValid() const { return file != nullptr; }

  /// Returns how many bytes it delivered.
  int read(void* destination, int count);

  /// False, and `value` untouched, when the file ends before a whole value.
  template <typename T>
  bool read(T& value) {
    return readWholeValue(*this, value);
  }

  /// True only once a read has tried to pass the end, and without a file.
  bool eof() const;

  /// 0 for what is not a regular file; at most INT_MAX.
  int bytesLeft() const;

  void rewind();

  /// Owned by the reader; null when the file could not be opened.
  std::FILE* const file;
};

}  // namespace zembrit::io
