#include "trevik/feature/io/Compression.h"

#include <zlib.h>

#include "ostrium/util/CheckedSize.h"
#include "trevik/feature/io/ByteSinks.h"

namespace zembrit::io {
namespace {

constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::size_t kTrailerBytes = sizeof(std::uint64_t);

// One wrong bit in a stored size asks for hundreds of megabytes, so a stream gets more room only
// when it has filled what it had. The first try holds any section of a usual target.
constexpr std::uint64_t kFirstInflationBytes = 1 << 20;
constexpr std::uint64_t kInflationGrowth = 4;

// Which result means bad input depends on the direction.
int toStatus(int result, int resultForBadInput) {
  if (result == Z_OK) return ZLIB_OK;
  if (result == Z_MEM_ERROR) return ZLIB_MEMORY;
  if (result == Z_BUF_ERROR) return ZLIB_BUFFER;
  return result == resultForBadInput ? ZLIB_INVALID : ZLIB_FAILED;
}

int inflateInto(const std::uint8_t* data, int size, std::uint8_t* output, uLongf& length) {
  if (size < 0) return ZLIB_INVALID;
  return toStatus(uncompress(output, &length, data, static_cast<uLong>(size)), Z_DATA_ERROR);
}

}  // namespace

int zlibCompress(const std::uint8_t* data, int size, Bytes& output, int level) {
  if (size < 0) return ZLIB_INVALID;
  uLongf length = compressBound(static_cast<uLong>(size));
  output.resize(length);
  const int result = compress2(output.data(), &length, data, static_cast<uLong>(size),
                               std::clamp(level, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION));
  if (result == Z_OK) output.resize(length);
  return toStatus(result, Z_STREAM_ERROR);
}

int zlibUncompress(const std::uint8_t* data, int size, Bytes& output, unsigned expectedSize) {
  const std::uint64_t possible = kMaxDeflateRatio * static_cast<unsigned>(std::max(size, 0));
  const auto limit = std::min<std::uint64_t>({expectedSize, possible, util::kMaxBufferBytes});
  for (std::uint64_t room = kFirstInflationBytes;; room *= kInflationGrowth) {
    output.resize(static_cast<std::size_t>(std::min(room, limit)));
    uLongf length = output.size();
    const int status = inflateInto(data, size, output.data(), length);
    if (status == ZLIB_OK) output.resize(length);
    if (status != ZLIB_BUFFER || room >= limit) return status;
  }
}

int zlibUncompress(const std::uint8_t* data, int size, std::uint8_t* output, unsigned capacity) {
  uLongf length = capacity;
  return inflateInto(data, size, output, length);
}

bool compressBlock(const Bytes& input, Bytes& output, int level) {
  return util::checkedSize(input.size()) &&
         zlibCompress(input.data(), static_cast<int>(input.size()), output, level) == ZLIB_OK &&
         VectorWriter{&output}.write(std::uint64_t{input.size()});
}

bool uncompressBlock(const Bytes& input, Bytes& output) {
  if (input.size() < kTrailerBytes || !util::checkedSize(input.size())) return false;
  const std::size_t streamBytes = input.size() - kTrailerBytes;
  std::uint32_t plainBytes = 0;
  std::memcpy(&plainBytes, &input[streamBytes], sizeof plainBytes);
  return zlibUncompress(input.data(), static_cast<int>(streamBytes), output, plainBytes) == ZLIB_OK;
}

}  // namespace zembrit::io
