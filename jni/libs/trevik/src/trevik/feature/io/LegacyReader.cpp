/*
 * Reads a legacy stream from memory or from a file. `readStream` checks the header and looks up
 * the layout of its version, then `readSections` takes the sections in stored order: geometry,
 * viewpoint, checksums, features, index tables. `SectionReader` keeps the first failure and turns
 * the later steps into no-ops, so the status is looked at only at the end. The functions for
 * single sections share these helpers but compare no checksums.
 */
#include "trevik/feature/io/LegacyReader.h"

#include "trevik/feature/io/Compression.h"
#include "trevik/feature/io/Sections.h"

namespace zembrit::feature::io {
namespace {

using impl::SectionResult;
using namespace zembrit::io;

LegacyReadStatus statusOf(SectionResult result) {
  return result == SectionResult::Whole ? SUCCESS : EOF_REACHED;
}

template <typename Source, typename Table>
SectionResult readSortedIndexTables(Source& source, Table& table) {
  const SectionResult result = impl::readIndexTable<impl::StoredHipEntry>(source, table);
  // Runs after a failed read too, on whatever the buckets hold by then.
  for (auto& bucket : table.buckets) std::sort(bucket.begin(), bucket.end());
  return result;
}

/// Reads one step after the other, and skips those that follow a failure.
template <typename Source>
class SectionReader {
 public:
  SectionReader(Source& source, bool compressed) : source_(source), compressed_(compressed) {}

  LegacyReadStatus status() const { return status_; }

  /// `parse` takes a source and returns a SectionResult.
  template <typename Parse>
  void plain(Parse parse) {
    if (status_ == SUCCESS) judge(parse(source_));
  }

  /// Compressed where the version says so.
  template <typename Parse>
  void section(Parse parse) {
    // `parse` gets either the source itself or a reader over the inflated bytes, so it must accept
    // both types.
    if (!compressed_) return plain(parse);
    Bytes inflated;
    if (status_ == SUCCESS) status_ = inflateNext(inflated);
    VectorReader reader(inflated);
    if (status_ == SUCCESS) judge(parse(reader));
  }

 private:
  void judge(SectionResult result) { status_ = statusOf(result); }

  LegacyReadStatus inflateNext(Bytes& inflated) {
    // The section starts with its inflated size in four bytes and its deflated size in eight, of
    // which the low four count.
    std::uint32_t inflatedSize = 0;
    std::uint64_t storedSize = 0;
    if (!readAll(source_, inflatedSize, storedSize)) return EOF_REACHED;
    const auto deflatedSize = static_cast<std::uint32_t>(storedSize);
    Bytes deflated;
    if (!impl::holds(source_, deflatedSize) || !readBytes(source_, deflatedSize, deflated)) {
      return EOF_REACHED;
    }
    // A stream that inflates to less than the announced size still passes here; if `parse` then
    // finds too little, the result is EOF_REACHED. Broken or longer data gives INVALID_CHECKSUM.
    const int result =
        zlibUncompress(deflated.data(), static_cast<int>(deflatedSize), inflated, inflatedSize);
    return result == ZLIB_OK ? SUCCESS : INVALID_CHECKSUM;
  }

  Source& source_;
  const bool compressed_;
  LegacyReadStatus status_ = SUCCESS;
};

template <typename Source, typename Policy>
LegacyReadStatus readSections(Source& source, const LegacyLayout& layout,
                              TargetFingerprint<Policy>& to) {
  std::uint64_t featureSum = 0, indexSum = 0;
  SectionReader reader(source, layout.compressed);
  // Geometry and checksums are stored plain in every version, even where the other sections are
  // compressed.
  reader.plain([&](auto& in) { return impl::readGeometry(in, to); });
  if (layout.hasViewpoint) reader.section([&](auto& in) { return impl::readViewpoint(in, to); });
  if (layout.hasChecksums) {
    reader.plain([&](auto& in) { return impl::wholeIf(readAll(in, featureSum, indexSum)); });
  }
  reader.section([&](auto& in) { return impl::readHipFeatures(in, to.features); });
  reader.section([&](auto& in) { return readSortedIndexTables(in, to.indexTable); });

  // The sums can be compared only now, since they are computed from the decoded features and
  // tables. A version without checksums ends with the reader's status.
  if (reader.status() != SUCCESS || !layout.hasChecksums) return reader.status();
  const bool sound = featureSum == legacyFeatureChecksum(to) && indexSum == legacyIndexChecksum(to);
  return sound ? SUCCESS : INVALID_CHECKSUM;
}

template <typename Source, typename Policy>
LegacyReadStatus readStream(Source& source, TargetFingerprint<Policy>& fingerprint) {
  // These defaults survive a header that is cut short. With fewer than eight bytes the version
  // stays 0, which has no layout, and the result is INVALID_HEADER. If only the flag is missing,
  // kind and version can pass and the result is EOF_REACHED.
  std::int32_t kind = -1, version = 0;
  fingerprint.detectorFlag = 0;
  const bool wholeHeader = readAll(source, kind, version, fingerprint.detectorFlag);
  const auto layout = legacyLayoutOf(version);
  if (kind != kFingerprintKind<Policy> || !layout) return INVALID_HEADER;
  return wholeHeader ? readSections(source, *layout, fingerprint) : EOF_REACHED;
}

}  // namespace

void readLegacyHeader(const std::uint8_t* data, int size, std::int32_t& kind, std::int32_t& version,
                      std::int32_t& word) {
  // Set first because `readAll` leaves alone what the data does not reach.
  kind = -1;
  version = word = 0;
  MemoryPtrReader reader(data, size);
  readAll(reader, kind, version, word);
}

bool readLegacyHeaderFile(const std::string& path, std::int32_t& kind, std::int32_t& version,
                          std::int32_t& word) {
  FileReader reader(path);
  // No defaults are set here: a caller that wants to recognise a short file has to preset the
  // values.
  readAll(reader, kind, version, word);
  return reader.isValid();
}

template <typename Policy>
int readLegacyFingerprint(const std::uint8_t* data, int size,
                          TargetFingerprint<Policy>& fingerprint) {
  MemoryPtrReader reader(data, size);
  return readStream(reader, fingerprint);
}

template <typename Policy>
int readLegacyFingerprintFile(const std::string& path, TargetFingerprint<Policy>& fingerprint) {
  FileReader reader(path);
  return reader.isValid() ? readStream(reader, fingerprint) : FILE_NOT_VALID;
}

template <typename Policy>
int readLegacyFeatureSection(MemoryPtrReader& stream, TargetFingerprint<Policy>& fingerprint) {
  // Compression is taken for granted, so a plain section of version 10 or 12 cannot be read this
  // way. On success the stream stands behind the section, where the index tables follow.
  SectionReader reader(stream, true);
  reader.section([&](auto& in) { return impl::readHipFeatures(in, fingerprint.features); });
  return reader.status();
}

int readLegacyIndexTableSection(MemoryPtrReader& stream, HipIndexTable& table) {
  SectionReader reader(stream, true);
  reader.section([&](auto& in) { return readSortedIndexTables(in, table); });
  return reader.status();
}

int readLegacyIndexTables(VectorReader& plain, HipIndexTable& table) {
  // The bytes are already inflated, so no sizes are expected in front of them.
  return statusOf(readSortedIndexTables(plain, table));
}

int readLegacyViewpoint(VectorReader& plain, FingerprintProperties& fingerprint) {
  return statusOf(impl::readViewpoint(plain, fingerprint));
}

template int readLegacyFingerprint(const std::uint8_t*, int, LuminanceFingerprint&);
template int readLegacyFingerprint(const std::uint8_t*, int, ColorFingerprint&);
template int readLegacyFingerprintFile(const std::string&, LuminanceFingerprint&);
template int readLegacyFingerprintFile(const std::string&, ColorFingerprint&);
template int readLegacyFeatureSection(MemoryPtrReader&, LuminanceFingerprint&);
template int readLegacyFeatureSection(MemoryPtrReader&, ColorFingerprint&);

}  // namespace zembrit::feature::io
