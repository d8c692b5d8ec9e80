#include "ostrium/io/FileReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace zembrit::io {
namespace {

constexpr int kMaxBytesPerRead = 1'000'000;

// Opening a named pipe waits for its writer, and a signal in that wait fails the open with EINTR.
// Only the interruption is tried again.
std::FILE* openThroughSignals(const std::string& path) {
  std::FILE* file = nullptr;
  do {
    errno = 0;
    file = std::fopen(path.c_str(), "rb");
  } while (!file && errno == EINTR);
  return file;
}

// fread stops where a signal interrupts the wait for a pipe or a device, as it does at an error and
// at the end, and the reader would take that for the end. Only the interruption is tried again.
std::size_t readThroughSignals(std::FILE* file, char* destination, std::size_t count) {
  std::size_t delivered = 0;
  while (delivered < count) {
    errno = 0;
    delivered += std::fread(destination + delivered, 1, count - delivered, file);
    if (delivered == count || !std::ferror(file) || errno != EINTR) break;
    std::clearerr(file);
  }
  return delivered;
}

}  // namespace

FileReader::FileReader(const std::string& path) : file(openThroughSignals(path)) {}

FileReader::~FileReader() {
  if (file) std::fclose(file);
}

int FileReader::read(void* destination, int count) {
  int delivered = 0;
  while (delivered < count && !eof()) {
    const auto wanted = static_cast<std::size_t>(std::min(count - delivered, kMaxBytesPerRead));
    const auto got = readThroughSignals(file, static_cast<char*>(destination) + delivered, wanted);
    if (got == 0) break;
    delivered += static_cast<int>(got);
  }
  return delivered;
}

bool FileReader::eof() const {
  return !file || std::feof(file) != 0;
}

int FileReader::bytesLeft() const {
  struct stat status {};
  if (!file || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(status.st_size - ftello(file), 0, INT_MAX));
}

void FileReader::rewind() {
  if (file) std::rewind(file);
}

}  // namespace zembrit::io
