/*
 * Tests the legacy file format, from its checksums and single sections to whole files, and the
 * function that compares fingerprints. Files written now and stored ones must load to the same
 * content, which asLegacy derives from the known fingerprint. Damaged, cut or unsuitable files
 * must lead to the fitting status. Failed writes are reported with one common status.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <tuple>

#include "feature/io/KnownFingerprint.h"
#include "trevik/feature/io/Comparison.h"
#include "trevik/feature/io/LegacyReader.h"
#include "trevik/feature/io/LegacyWriter.h"

namespace zembrit::feature::io {
namespace {

using zembrit::io::Bytes;
using zembrit::io::MemoryPtrReader;
using zembrit::io::VectorReader;

TEST(LegacyFormat, Checksums) {
  EXPECT_EQ(legacyFeatureChecksum(knownLuminanceFingerprint()), 0x9F26AE35BD44D8C6u);
  EXPECT_EQ(legacyFeatureChecksum(knownFingerprint()), 0x9F26AE4375523618u);
  // The sum of the entries, 15, plus their number, 8.
  EXPECT_EQ(legacyIndexChecksum(knownFingerprint()), 23u);

  // By hand: count 1, x 3, y 4, 0.5 x 360, level 1, masks 1 to 5, and in colour 6 to 10 too.
  ColorFingerprint small;
  small.features = {{3, 4, 0.5f, 1, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}};
  small.indexTable.buckets[0] = {1, 2};
  LuminanceFingerprint smallLuminance;
  convertFingerprint(small, smallLuminance);
  // 1 + 3 + 4 + 180 + 1 + 15 = 204, and the colour masks add 40.
  EXPECT_EQ(legacyFeatureChecksum(smallLuminance), 204u);
  EXPECT_EQ(legacyFeatureChecksum(small), 244u);
  EXPECT_EQ(legacyIndexChecksum(small), 5u);

  LuminanceFingerprint wild;
  wild.features = {{1e30f, -1e30f, NAN, 3}};
  // The count 1 and the level 3 are all that remains, so the positions and the orientation that
  // fit no integer must add nothing.
  EXPECT_EQ(legacyFeatureChecksum(wild), 4u);
}

template <typename Fingerprint>
void expectEveryVersionToBeWrittenAndRead(Fingerprint known) {
  const testkit::TempFolder folder;
  const std::string path = folder.path("file");
  for (int version = 10; version <= 13; ++version) {
    const std::string name = legacyName(known.kind, version);
    Fingerprint fractional = known;
    // The legacy format cuts fractions off, so 20.99 must be stored as 20. Rounding would give 21
    // and fail both comparisons.
    fractional.features[0].x += 0.99f;
    ASSERT_EQ(writeLegacyFingerprint(path, fractional, version), SUCCESS);
    // Versions 11 and 13 are compared only by what they read back as.
    if (version % 2 == 0) {
      EXPECT_EQ(testkit::readBytes(path), testkit::readBytes(knownPath(name))) << name;
    }
    for (const std::string& file : {path, knownPath(name)}) {
      Fingerprint loaded;
      EXPECT_EQ(readLegacyFingerprintFile(file, loaded), SUCCESS);
      EXPECT_EQ(loaded, asLegacy(known, version)) << name;
    }
  }
}

TEST(LegacyFormat, EveryVersionIsWrittenAndRead) {
  expectEveryVersionToBeWrittenAndRead(knownLuminanceFingerprint());
  expectEveryVersionToBeWrittenAndRead(knownFingerprint());
}

// Offsets by the layout: a head of 36 bytes, checksums of 16, then the sections.
TEST(LegacyFormat, SectionsReadOneAtATime) {
  const ColorFingerprint expected = asLegacy(knownFingerprint(), 13);
  const Bytes compressed = knownBytes(legacyName(2, 11));
  // Version 11 has no viewpoint, so the features start right after head and checksums, at 36 + 16
  // = 52.
  MemoryPtrReader stream(compressed.data() + 52, static_cast<int>(compressed.size()) - 52);
  ColorFingerprint read;
  EXPECT_EQ(readLegacyFeatureSection(stream, read), SUCCESS);
  EXPECT_EQ(readLegacyIndexTableSection(stream, read.indexTable), SUCCESS);
  EXPECT_EQ(read.features, expected.features);
  EXPECT_EQ(read.indexTable, expected.indexTable);
  // The two sections used up the stream, so a third read finds its end.
  EXPECT_EQ(readLegacyIndexTableSection(stream, read.indexTable), EOF_REACHED);

  const Bytes plain = knownBytes(legacyName(1, 12));
  // From version 12 the viewpoint follows the head: 12 bytes, then three values of 4 bytes and two
  // pairs of 8.
  const Bytes viewpoint(plain.begin() + 36, plain.begin() + 36 + 12 + 3 * 4 + 2 * 8);
  VectorReader viewpointReader(viewpoint);
  EXPECT_EQ(readLegacyViewpoint(viewpointReader, read), SUCCESS);
  EXPECT_EQ(std::tuple(read.extendedViewpoint, read.viewpointValues, read.viewpointPairs),
            std::tuple(true, expected.viewpointValues, expected.viewpointPairs));

  // The tables end the file: 32 counts of 4 bytes, then the 8 entries of 4 bytes each.
  const Bytes tables(plain.end() - 128 - 4 * 8, plain.end());
  VectorReader tableReader(tables);
  read.indexTable = {};
  EXPECT_EQ(readLegacyIndexTables(tableReader, read.indexTable), SUCCESS);
  EXPECT_EQ(read.indexTable, expected.indexTable);
  // One missing byte at the end must be noticed.
  const Bytes cut(tables.begin(), tables.end() - 1);
  VectorReader cutReader(cut);
  EXPECT_EQ(readLegacyIndexTables(cutReader, read.indexTable), EOF_REACHED);
}

TEST(LegacyFormat, TheStatusNamesTheTrouble) {
  const testkit::TempFolder folder;
  const auto statusOf = [&](const std::string& path) {
    LuminanceFingerprint loaded;
    return std::string(legacyReadStatusText(readLegacyFingerprintFile(path, loaded)));
  };
  EXPECT_EQ(statusOf(folder.path("missing")), "File not valid");
  // A folder can be opened like a file on Linux, but reading from it fails, so the trouble shows
  // up at the header.
  EXPECT_EQ(statusOf(folder.path()), "Invalid header");
  // A colour file does not fit the luminance fingerprint that statusOf loads.
  EXPECT_EQ(statusOf(knownPath("legacy-k2-v10")), "Invalid header");

  auto bytes = knownBytes("legacy-k1-v12");
  // Head 36, viewpoint 40 and first checksum 8 make 84, the first byte of the second checksum.
  bytes[84] ^= 1;
  EXPECT_EQ(statusOf(folder.write("file", bytes)), "Invalid checksum");
  // The checksum is still wrong, but the early end is what gets reported.
  bytes.pop_back();
  EXPECT_EQ(statusOf(folder.write("file", bytes)), "EOF reached");

  // Kind and version fill these eight bytes. The third word is missing, and the caller's value of
  // 77 must stay.
  bytes.resize(8);
  std::int32_t kind = 0, version = 0, word = 77;
  EXPECT_TRUE(readLegacyHeaderFile(folder.write("file", bytes), kind, version, word));
  EXPECT_EQ(std::tuple(kind, version, word), std::tuple(1, 12, 77));
}

TEST(LegacyFormat, WhatIsNotWrittenIsReported) {
  const testkit::TempFolder folder;
  const std::string kept = folder.write("kept", "x");
  // The version must be checked before the file is opened, since opening it for writing would
  // empty it.
  EXPECT_EQ(writeLegacyFingerprint(kept, knownFingerprint(), 14), 6);
  EXPECT_THAT(testkit::readBytes(kept), testing::ElementsAre('x'));
  EXPECT_EQ(writeLegacyFingerprint(folder.path("no/file"), knownFingerprint(), 10), 6);
  EXPECT_EQ(writeLegacyFingerprint("/dev/full", knownFingerprint(), 13), 6);
}

TEST(Comparison, NamesTheFirstDifference) {
  // Each case changes a copy and names the expected message. The first shows that masks and the
  // detector flag are not compared. The second changes two sizes, and only the image size, checked
  // first, is reported. A differing level is reported as a bin index.
  const std::pair<void (*)(LuminanceFingerprint&), std::string> cases[] = {
      {[](auto& f) { f.features[3].binMasks[0] = f.detectorFlag = 0; }, ""},
      {[](auto& f) { f.targetWidth = f.imageHeight = 1; }, "image width/height mismatch\n"},
      {[](auto& f) { f.targetHeight = 1; }, "target width/height mismatch\n"},
      {[](auto& f) { f.extendedViewpoint = false; }, "extended viewpoint status mismatch\n"},
      {[](auto& f) { f.features.resize(2); }, "features size mismatch: 5 <-> 2\n"},
      {[](auto& f) { f.features[1].level = 9; }, "[feature] bin index mismatch\n"},
      {[](auto& f) { f.features[1].orientation = 9; }, "[feature] orientation mismatch\n"},
      {[](auto& f) { f.features[0].y = 2.25f; },
       "[feature] x/y mismatch [(20, 30) vs. (20, 2.25)]\n"},
      {[](auto& f) { f.indexTable.buckets[7] = {4}; },
       "index table size mismatch (b=7): i0.size()=3, i1.size()=1\n"},
      {[](auto& f) { f.indexTable.buckets[7][2] = 0; }, "[itable] content mismatch (b=7)\n"},
  };
  for (const auto& [change, message] : cases) {
    LuminanceFingerprint other = knownLuminanceFingerprint();
    change(other);
    // The message goes to standard output and must be captured around the call. It is empty
    // exactly when the result is true.
    testing::internal::CaptureStdout();
    const bool equal = compareFingerprints(knownLuminanceFingerprint(), other);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message);
    EXPECT_EQ(equal, message.empty());
  }
}

}  // namespace
}  // namespace zembrit::feature::io
