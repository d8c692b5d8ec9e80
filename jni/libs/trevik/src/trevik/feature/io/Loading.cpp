#include "trevik/feature/io/Loading.h"

#include <algorithm>
#include <array>
#include <limits>

#include "ostrium/io/FileReader.h"
#include "ostrium/io/Files.h"
#include "ostrium/log/Log.h"
#include "ostrium/util/CheckedSize.h"
#include "trevik/feature/io/BlockReader.h"
#include "trevik/feature/io/Conversion.h"
#include "trevik/feature/io/LegacyReader.h"
#include "trevik/feature/io/Sections.h"

namespace zembrit::feature::io {
namespace {

constexpr std::int32_t kLuminanceKind = kFingerprintKind<hip::FeaturePolicyLuminance>;
constexpr std::int32_t kColorKind = kFingerprintKind<hip::FeaturePolicyColor>;

// A bucket names a feature by 16 bits, so a target can use no more features than that, and a
// bucket that names each of them once holds as many entries. Such a fingerprint in the widest
// records, colour ones, and uncompressed is 13.2 MB. The bound leaves as much again for the heads,
// zlib's framing and the viewpoint lists, which detection does not use and no count limits.
constexpr std::uint64_t kMostUsableFeatures =
    std::uint64_t{std::numeric_limits<HipIndexTable::Entry>::max()} + 1;
constexpr std::uint64_t kCountBytes = sizeof(std::uint32_t);
constexpr std::uint64_t kLargestUsableBytes =
    kCountBytes + kMostUsableFeatures * impl::kRecordBytes<ColorFeature> +
    HipIndexTable::kBucketCount *
        (kCountBytes + kMostUsableFeatures * sizeof(impl::StoredHipEntry));
static_assert(std::uint64_t{kMaxFingerprintFileBytes} >= 2 * kLargestUsableBytes);

bool isHipKind(std::int32_t kind) {
  return kind == kLuminanceKind || kind == kColorKind;
}

std::int32_t legacyKindOf(const MemoryPtrReader& reader) {
  std::int32_t kind = -1, version = 0, word = 0;
  readLegacyHeader(reader.cursor, reader.bytesLeft(), kind, version, word);
  return kind;
}

// Bytes that begin neither with the block format's magic number nor with the kind of a legacy HIP
// file fail the load whatever follows: detection finds no block file, and the legacy road refuses
// the kind. Four bytes tell.
constexpr std::size_t kTellingBytes = sizeof(std::int32_t);

bool beginsNoFingerprint(const Bytes& head) {
  VectorReader reader(head);
  if (readMagicNumber(reader)) return false;
  reader.rewind();
  return !isHipKind(legacyKindOf(reader));
}

constexpr std::size_t kReadLimit = std::size_t{kMaxFingerprintFileBytes} + 1;
constexpr int kPieceBytes = 65'536;

// Doubles as a vector does, but stops at what a file may give, and does not double into a step
// of one byte: the old and the new buffer are resident at once while they are copied.
void append(Bytes& bytes, const std::uint8_t* piece, std::size_t count) {
  if (bytes.capacity() - bytes.size() < count) {
    const std::size_t doubled = std::max(2 * bytes.capacity(), bytes.size() + count);
    bytes.reserve(doubled < std::size_t{kMaxFingerprintFileBytes} ? doubled : kReadLimit);
  }
  bytes.insert(bytes.end(), piece, piece + count);
}

struct FileContent {
  Bytes kept;
  std::size_t length = 0;
};

// One pass from the start, no further than kReadLimit, with no seek: a named pipe reads as a file
// does, and what is parsed is what was read. Once the first bytes begin no fingerprint, the rest is
// only counted, so that a device without end costs no memory; the kept part fails as the whole
// would.
FileContent readWithinTheLimit(const std::string& path) {
  zembrit::io::FileReader file(path);
  FileContent content;
  content.kept.reserve(std::min(static_cast<std::size_t>(file.bytesLeft()), kReadLimit));
  std::array<std::uint8_t, kPieceBytes> piece;
  bool keeping = true;
  while (content.length < kReadLimit) {
    const auto wanted = std::min<std::size_t>(kPieceBytes, kReadLimit - content.length);
    const int got = file.read(piece.data(), static_cast<int>(wanted));
    if (got <= 0) break;
    content.length += static_cast<std::size_t>(got);
    if (!keeping) continue;
    append(content.kept, piece.data(), static_cast<std::size_t>(got));
    keeping = content.kept.size() < kTellingBytes || !beginsNoFingerprint(content.kept);
  }
  return content;
}

template <typename Policy>
bool isSafeToIndexWith(const TargetFingerprint<Policy>& fingerprint) {
  const auto hasNegativeLevel = [](const auto& feature) { return feature.level < 0; };
  const auto namesOnlyFeatures = [&](const auto& bucket) {
    typename Policy::IndexTable::Entry highest = 0;
    for (const auto entry : bucket) highest = std::max(highest, entry);
    return bucket.empty() || highest < fingerprint.features.size();
  };
  const auto& buckets = fingerprint.indexTable.buckets;
  return std::none_of(fingerprint.features.begin(), fingerprint.features.end(), hasNegativeLevel) &&
         std::all_of(buckets.begin(), buckets.end(), namesOnlyFeatures);
}

// Calls `read` with a fingerprint of the stored kind, and converts that where it is the other one.
template <typename Policy, typename Read>
auto readAsStored(std::int32_t storedKind, TargetFingerprint<Policy>& fingerprint, Read read) {
  if (storedKind == kFingerprintKind<Policy>) return read(fingerprint);
  std::conditional_t<kFingerprintKind<Policy> == kColorKind, LuminanceFingerprint, ColorFingerprint>
      stored;
  const auto result = read(stored);
  convertFingerprint(stored, fingerprint);
  return result;
}

// The tally alone does not notice a file that is cut between two blocks.
bool reachedTheEnd(const IOEvents& events) {
  return std::any_of(events.begin(), events.end(), [](const IOStateEntry& event) {
    return event.key() == impl::BlockKey{END_BLOCK} &&
           event.code == TargetFingerprintIOState::BLOCK_READ_SUCCESS;
  });
}

template <typename Source>
bool loadBlocks(Source& source, std::int32_t kind, LuminanceFingerprint& fingerprint,
                std::int32_t* formatVersionOut) {
  const IOEvents events = readAsStored(kind, fingerprint, [&](auto& stored) {
    IOEvents read;
    readFingerprint(source, stored, read, formatVersionOut);
    return read;
  });
  if (formatVersionOut && kind == kColorKind) {
    *formatVersionOut = luminanceVersionOf(*formatVersionOut);
  }
  return countIOStateProblems(events).first == 0 && reachedTheEnd(events) &&
         isSafeToIndexWith(fingerprint);
}

}  // namespace

bool parseFingerprint(MemoryPtrReader& reader, LuminanceFingerprint& fingerprint,
                      std::int32_t* formatVersionOut) {
  std::int32_t kind = -1;
  detectFingerprintFormat(reader, kind);
  reader.rewind();
  if (isHipKind(kind)) return loadBlocks(reader, kind, fingerprint, formatVersionOut);
  if (formatVersionOut) *formatVersionOut = kLegacyFormatVersion;
  return readLegacyFingerprintAny(reader, fingerprint) == SUCCESS;
}

bool loadFingerprintFile(const std::string& path, LuminanceFingerprint& fingerprint) {
  const FileContent content = readWithinTheLimit(path);
  if (content.length > std::size_t{kMaxFingerprintFileBytes}) {
    zembrit::LogMessage(zembrit::LogLevel::Error)
        << "loadFingerprintFile(): " << path << " is longer than " << kMaxFingerprintFileBytes
        << " bytes, which no fingerprint needs";
    return false;
  }
  VectorReader reader(content.kept);
  return parseFingerprint(reader, fingerprint);
}

template <typename Policy>
int readLegacyFingerprintAny(MemoryPtrReader& reader, TargetFingerprint<Policy>& fingerprint) {
  const std::int32_t kind = legacyKindOf(reader);
  if (!isHipKind(kind)) return ID_NOT_VALID;
  const int status = readAsStored(kind, fingerprint, [&](auto& stored) {
    return readLegacyFingerprint(reader.cursor, reader.bytesLeft(), stored);
  });
  return status == SUCCESS && !isSafeToIndexWith(fingerprint) ? INVALID_CHECKSUM : status;
}

template <typename Policy>
int readLegacyFingerprintStream(std::ifstream& stream, TargetFingerprint<Policy>& fingerprint) {
  const Bytes bytes = zembrit::io::readWholeStream(stream);
  if (!util::checkedSize(bytes.size())) return FILE_NOT_VALID;
  VectorReader reader(bytes);
  return readLegacyFingerprintAny(reader, fingerprint);
}

template int readLegacyFingerprintAny(MemoryPtrReader&, LuminanceFingerprint&);
template int readLegacyFingerprintAny(MemoryPtrReader&, ColorFingerprint&);
template int readLegacyFingerprintStream(std::ifstream&, LuminanceFingerprint&);
template int readLegacyFingerprintStream(std::ifstream&, ColorFingerprint&);

}  // namespace zembrit::feature::io
