/*
 * Writes a fingerprint in the legacy format. `writeLegacyFingerprint` picks the layout and opens
 * the file, `writeStream` puts the sections in the order in which the reader takes them, and each
 * section is built in memory before it goes out plain or compressed. The first failure stops the
 * chain.
 */
#include "trevik/feature/io/LegacyWriter.h"

#include "ostrium/util/CheckedSize.h"
#include "trevik/feature/io/Compression.h"
#include "trevik/feature/io/Sections.h"

namespace zembrit::feature::io {
namespace {

using namespace zembrit::io;

// Unlike the block format this one does not round positions: its checksum truncates them too.
constexpr float kNoRounding = 0;

template <typename Fill>
bool writeSection(std::ofstream& stream, bool compress, Fill fill) {
  Bytes content;
  VectorWriter writer{&content};
  fill(writer);
  if (compress) return writeCompressedSection(stream, content, kDefaultCompression);
  return StreamWriter{stream}.write(content.data(), content.size());
}

template <typename Policy>
bool writeStream(std::ofstream& stream, const TargetFingerprint<Policy>& from, int version,
                 const LegacyLayout& layout) {
  // Header and geometry can share one section, as both are plain in every version.
  const auto head = [&](VectorWriter& out) {
    writeAll(out, kFingerprintKind<Policy>, std::int32_t{version}, from.detectorFlag);
    impl::writeGeometry(out, from);
  };
  const auto viewpoint = [&](VectorWriter& out) { impl::writeViewpoint(out, from); };
  const auto checksums = [&](VectorWriter& out) {
    writeAll(out, legacyFeatureChecksum(from), legacyIndexChecksum(from));
  };
  // A position of 10.7 is stored as 10 and counts as 10 in the checksum. With a bias of 0.5 it
  // would be stored as 11, and reading it back would end in INVALID_CHECKSUM.
  const auto features = [&](VectorWriter& out) {
    impl::writeHipFeatures(out, from.features, kNoRounding);
  };
  const auto indexTable = [&](VectorWriter& out) {
    impl::writeIndexTable<impl::StoredHipEntry>(out, from.indexTable);
  };
  return writeSection(stream, false, head) &&
         (!layout.hasViewpoint || writeSection(stream, layout.compressed, viewpoint)) &&
         (!layout.hasChecksums || writeSection(stream, false, checksums)) &&
         writeSection(stream, layout.compressed, features) &&
         writeSection(stream, layout.compressed, indexTable);
}

}  // namespace

bool writeCompressedSection(std::ofstream& stream, const Bytes& content, int level) {
  Bytes deflated;
  // The size is checked before it is narrowed to int. If this step fails, nothing of the section
  // has been written yet.
  if (!util::checkedSize(content.size()) ||
      zlibCompress(content.data(), static_cast<int>(content.size()), deflated, level) != ZLIB_OK) {
    return false;
  }
  const StreamWriter sink{stream};
  return writeAll(sink, impl::storedCount(content), std::uint64_t{deflated.size()}) &&
         sink.write(deflated.data(), deflated.size());
}

template <typename Policy>
int writeLegacyFingerprint(const std::string& path, const TargetFingerprint<Policy>& fingerprint,
                           int version) {
  const auto layout = legacyLayoutOf(version);
  // Has to come before the stream is opened, since opening empties an existing file.
  if (!layout) return INVALID_VERSION_REQUEST;
  std::ofstream stream(path, std::ios::binary);
  const bool written = writeStream(stream, fingerprint, version, *layout);
  // Closing flushes the buffer, and a full disk may show only then, so the stream is tested
  // afterwards. After a failure a partial file can remain.
  stream.close();
  return written && stream ? SUCCESS : INVALID_VERSION_REQUEST;
}

template int writeLegacyFingerprint(const std::string&, const LuminanceFingerprint&, int);
template int writeLegacyFingerprint(const std::string&, const ColorFingerprint&, int);

}  // namespace zembrit::feature::io
