/*
 * Tests the block file format from whole files down to single payloads. The fixture fills the
 * dispatcher maps, writes fingerprints to memory and reads them back, and both directions record
 * what became of each block in one shared list of events. The tests look at that list as well as
 * at the bytes, since a failed block is reported there while the work goes on. The later tests
 * cover payload readers, the numbering of versions and the zlib layer, where sizes stated in the
 * data must not decide how much memory is taken.
 */
#include <gmock/gmock.h>

#include <random>
#include <thread>

#include "feature/io/KnownFingerprint.h"
#include "testkit/Matchers.h"
#include "trevik/feature/io/BlockPayloads.h"
#include "trevik/feature/io/BlockReader.h"
#include "trevik/feature/io/BlockWriter.h"

namespace zembrit::feature::io {
namespace {

using namespace impl;
using testing::ElementsAre;
using testing::Pair;

TEST(DispatcherMaps, ThrowUntilSomeThreadHasFilledThem) {
  try {
    // The maps are shared by the whole process, so the state before filling can be seen only if no
    // earlier test has filled them.
    getReaderDispatcherMap<hip::FeaturePolicyColor>();
    GTEST_SKIP() << "another test of this process has filled them";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(),
                 "[feature::io::impl::getReaderDispatcherMap<hip::FeaturePolicyColor>()] IO "
                 "dispatcher map not initialized");
  }
  EXPECT_THAT(
      getWriterVersioningMap,
      testkit::FailsWith(
          "[feature::io::impl::getWriterVersioningMap()] IO dispatcher map not initialized"));
  // Two threads may fill the maps at the same time. Once the call in this thread returns, the map
  // must be complete with its six versions, whichever thread did the work.
  const std::jthread other(initializeDispatcherMaps);
  initializeDispatcherMaps();
  EXPECT_EQ(getWriterVersioningMap().size(), 6u);
}

class BlockFormat : public testing::Test {
 protected:
  // Runs before each test of the fixture, so repeated filling must do no harm.
  BlockFormat() { initializeDispatcherMaps(); }

  template <typename Fingerprint>
  Bytes written(const Fingerprint& fingerprint, int version) {
    Bytes bytes;
    VectorWriter sink{&bytes};
    // Starts the events anew, so a test that wants to see them must look before the next write or
    // read.
    writeFingerprint(sink, fingerprint, version, events);
    return bytes;
  }

  template <typename Fingerprint>
  Fingerprint read(const Bytes& bytes) {
    Fingerprint fingerprint;
    VectorReader source(bytes);
    readFingerprint(source, fingerprint, events);
    return fingerprint;
  }

  // Each event as "code:block text".
  std::vector<std::string> story() const {
    // A block id of -1 marks an event that belongs to the file and not to a block.
    std::vector<std::string> lines;
    for (const IOStateEntry& event : events) {
      lines.push_back(std::to_string(static_cast<int>(event.code)) + ":" +
                      std::to_string(static_cast<int>(event.blockId)) + " " + event.message);
    }
    return lines;
  }

  IOEvents events;
};

TEST_F(BlockFormat, PlainFilesAreWrittenByteForByteToEverySink) {
  EXPECT_EQ(written(knownLuminanceFingerprint(), 2), knownBytes("block-v2"));
  const Bytes expected = knownBytes("block-v3");

  // Exactly as large as the file, so a single byte too many would show up as a failed block.
  Bytes area(expected.size());
  MemoryPtrWriter memory(area.data(), static_cast<int>(area.size()));
  writeFingerprint(memory, knownFingerprint(), 3, events);
  EXPECT_EQ(area, expected);
  EXPECT_THAT(countIOStateProblems(events), Pair(0, 0));

  const testkit::TempFolder folder;
  std::ofstream stream(folder.path("file"));
  writeFingerprint(stream, knownFingerprint(), 3, events);
  // The stream is still open here, so the writer must have flushed it for the bytes to be in the
  // file.
  EXPECT_EQ(testkit::readBytes(folder.path("file")), expected);
}

TEST_F(BlockFormat, CompressedFilesReadBackWithRoundedPositions) {
  ColorFingerprint fingerprint = knownFingerprint();
  // Version 1 stores whole positions: 19.5 becomes 20 and 30.49 becomes 30, which are the known
  // values again.
  fingerprint.features[0].x = 19.5f;
  fingerprint.features[0].y = 30.49f;
  const Bytes bytes = written(fingerprint, 1);
  EXPECT_LT(bytes.size(), knownBytes("block-v3").size());
  EXPECT_EQ(read<ColorFingerprint>(bytes), read<ColorFingerprint>(knownBytes("block-v1")));
  EXPECT_EQ(read<ColorFingerprint>(bytes).features, knownFingerprint().features);
}

TEST_F(BlockFormat, BlocksThatDoNotArriveAreErrors) {
  Bytes area(300);  // Ends inside the fourth block.
  MemoryPtrWriter memory(area.data(), static_cast<int>(area.size()));
  writeFingerprint(memory, knownFingerprint(), 3, events);
  // Three blocks fit and the other three of the six are counted as errors.
  EXPECT_THAT(countIOStateProblems(events), Pair(3, 0));

  // A write to this device fails for lack of space, but a buffered stream notices only when it
  // flushes. All six blocks must still be reported.
  std::ofstream full("/dev/full");
  writeFingerprint(full, knownFingerprint(), 3, events);
  EXPECT_THAT(countIOStateProblems(events), Pair(6, 0));

  std::ofstream closed;
  writeFingerprint(closed, knownFingerprint(), 3, events);
  EXPECT_THAT(story(), ElementsAre("0:-1 File invalid"));
  // An unknown version is rejected before the magic number, so the output stays empty.
  EXPECT_EQ(written(knownFingerprint(), 6), Bytes());
  EXPECT_THAT(story(), ElementsAre("4:-1 Version unknown"));
}

TEST_F(BlockFormat, AnotherPolicysVersionLacksItsBlocks) {
  // Version 4 belongs to DBrief. Blocks 7, 8 and 9 cannot be made from a luminance fingerprint,
  // yet the writer goes on and still writes block 1.
  written(knownLuminanceFingerprint(), 4);
  EXPECT_THAT(
      story(),
      ElementsAre("2:-1 Magic number written", "10:0 Block successfully written",
                  "10:2 Block successfully written", "10:3 Block successfully written",
                  "11:7 Block writing failed (non-critical)",
                  "11:8 Block writing failed (critical)", "11:9 Block writing failed (critical)",
                  "10:1 Block successfully written"));
}

TEST_F(BlockFormat, ReadingReportsEveryBlockToTheEnd) {
  ColorFingerprint color;
  std::ifstream stream(knownPath("block-v2"));
  // Version 2 holds luminance, so block 4 does not fit a colour fingerprint. The reader skips it
  // and still takes blocks 6 and 1.
  readFingerprintFile(stream, color, events);
  EXPECT_THAT(story(), ElementsAre("2:-1 Magic number read", "6:0 Block successfully read",
                                   "6:2 Block successfully read", "6:3 Block successfully read",
                                   "8:4 Block reading failed", "6:6 Block successfully read",
                                   "6:1 Block successfully read", "5:-1 End of file"));

  // Only eight bytes follow the magic number, which leaves the block header incomplete. The last
  // event still carries the id 1 found in them.
  read<ColorFingerprint>({'T', 'F', 'P', 'F', 1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_THAT(story(),
              ElementsAre("2:-1 Magic number read", "3:-1 Invalid header", "5:1 End of file"));
  EXPECT_THAT(countIOStateProblems(events), Pair(2, 0));

  // Even an empty input yields the event for reading the magic number, so the failure is the
  // second entry.
  read<ColorFingerprint>({});
  EXPECT_THAT(story(), ElementsAre("2:-1 Magic number read", "1:-1 Magic number invalid"));
  EXPECT_STREQ(ioStateName(events[1].code), "TargetFingerprintIOState::MAGICNUMBER_INVALID");
}

// Calls one block writer directly, which gives the bare payload without magic number or block
// header.
template <typename Fingerprint, typename Writer>
Bytes payloadOf(const Fingerprint& fingerprint, Writer write) {
  Bytes bytes;
  VectorWriter sink{&bytes};
  write(sink, fingerprint);
  return bytes;
}

TEST_F(BlockFormat, DBriefStoresFixedPointNumbers) {
  DBriefFingerprint fingerprint;
  fingerprint.auxiliaryValue = 0x0102030405060708;
  fingerprint.features = {{10.3f, 2, 0.5f, -1, 0xAABBCCDD}};
  fingerprint.indexTable.buckets[15] = {0x1234};
  // After the count come level -1, x, y, orientation and descriptor, low bytes first. Positions
  // are stored in fifths: 10.3 * 5 = 51.5 becomes 52, which reads back as 10.4. The orientation
  // 0.5 is stored as 360, or 0x168.
  EXPECT_THAT(payloadOf(fingerprint, writeDBriefFeatureBlock),
              ElementsAre(1, 0, 0, 0, 0xFF, 0xFF, 52, 0, 10, 0, 0x68, 1, 0xDD, 0xCC, 0xBB, 0xAA));
  // Sixteen counts of four bytes and one entry of two.
  EXPECT_EQ(payloadOf(fingerprint, writeDBriefIndexBlock).size(), 66u);

  const auto back = read<DBriefFingerprint>(written(fingerprint, 4));
  fingerprint.formatVersion = 4;
  fingerprint.features[0].x = 10.4000006f;
  EXPECT_EQ(back, fingerprint);

  read<LuminanceFingerprint>(written(fingerprint, 4));
  EXPECT_THAT(countIOStateProblems(events), Pair(2, 1));
}

TEST_F(BlockFormat, BinarySiftKeepsFractionsAndWidensEntries) {
  BinSiftFingerprint fingerprint;
  fingerprint.features = {{10.5f, 2.25f, 0.5f, 3, {1, 2, 3}}};
  fingerprint.indexTable.buckets[0] = {200};
  // Eight counts of four bytes and one entry, 200, widened to two bytes.
  Bytes index(34);
  index[0] = 1;
  index[4] = 0xC8;
  EXPECT_EQ(payloadOf(fingerprint, writeBinSiftIndexBlock), index);
  EXPECT_EQ(payloadOf(fingerprint, writeBinSiftFeatureBlock).size(), 34u);

  const auto back = read<BinSiftFingerprint>(written(fingerprint, 5));
  fingerprint.formatVersion = 5;
  EXPECT_EQ(back, fingerprint);
}

TEST(BlockPayloads, ShortPayloadsTakeDefaultsButCountsMustBeBacked) {
  LuminanceFingerprint fingerprint = knownLuminanceFingerprint();
  // The readers share one fingerprint, so a default is seen to replace a known value and a failure
  // to leave it alone.
  const auto feed = [&](auto reader, const Bytes& bytes) {
    VectorReader payload(bytes);
    return reader(payload, fingerprint);
  };
  // The first word sets the kind. The single byte after it is too short for a number, so the
  // version and the flag fall back to -1 and 0.
  EXPECT_TRUE(feed(readInfoBlock, {2, 0, 0, 0, 1}));
  EXPECT_EQ(std::tuple(fingerprint.kind, fingerprint.formatVersion, fingerprint.detectorFlag),
            std::tuple(2, -1, 0));
  // Two bytes are left for the target width, which becomes 0 instead of keeping 210.
  EXPECT_TRUE(feed(readGeometryBlock, {7, 0, 0, 0, 8, 0, 0, 0, 1, 1}));
  EXPECT_EQ(std::tuple(fingerprint.imageHeight, fingerprint.targetWidth), std::tuple(8, 0.0f));
  EXPECT_TRUE(feed(readViewpointBlock, {7, 0, 0, 0}));
  EXPECT_TRUE(fingerprint.extendedViewpoint && fingerprint.viewpointPairs.empty());

  // One feature is announced but a single byte follows, so the reader fails and the five old
  // features stay.
  EXPECT_FALSE(feed(readHipFeatureBlock, {1, 0, 0, 0, 0}));
  EXPECT_EQ(fingerprint.features.size(), 5u);
  // The second bucket inherits a count of 1 that nothing backs.
  EXPECT_FALSE(feed(readHipIndexBlock<hip::FeaturePolicyLuminance>, {1, 0, 0, 0, 3, 0, 0, 0}));
  // Without a payload the count of each bucket is 0, which empties them.
  EXPECT_TRUE(feed(readHipIndexBlock<hip::FeaturePolicyLuminance>, {}));
  EXPECT_THAT(fingerprint.indexTable.buckets, testing::Each(testing::IsEmpty()));
}

TEST(FormatVersion, TwinsKeepTheOtherProperty) {
  // Versions 0 and 1 are compressed luminance and colour, 2 and 3 the same uncompressed. Version 1
  // thus has 0 as its luminance twin and 3 as its uncompressed one, while versions outside these
  // four give -1.
  const auto twins = [](int version) {
    return std::array{luminanceVersionOf(version), colorVersionOf(version),
                      compressedVersionOf(version), uncompressedVersionOf(version)};
  };
  EXPECT_THAT(twins(1), ElementsAre(0, 1, 1, 3));
  EXPECT_THAT(twins(2), ElementsAre(2, 3, 0, 2));
  EXPECT_THAT(twins(4), testing::Each(-1));
  EXPECT_THAT(twins(-1), testing::Each(-1));
}

TEST(Compression, TheTrailerIsAnUpperBoundThatCostsNoMemory) {
  const Bytes plain(1000, 7);
  Bytes block, output;
  // Level 12 lies above zlib's highest level, 9, and must still be accepted.
  ASSERT_TRUE(zembrit::io::compressBlock(plain, block, 12));
  // The trailer is the plain size in eight bytes, low byte first: 1000 is 0x3E8.
  EXPECT_THAT(Bytes(block.end() - 8, block.end()), ElementsAre(0xE8, 3, 0, 0, 0, 0, 0, 0));

  // Now claims the largest possible size. The output must still be exact and its capacity small.
  std::fill(block.end() - 8, block.end(), 0xFF);
  EXPECT_TRUE(zembrit::io::uncompressBlock(block, output));
  EXPECT_EQ(output, plain);
  EXPECT_LT(output.capacity(), 30'000u);

  const int streamBytes = static_cast<int>(block.size()) - 8;
  // Ten bytes are too few for the output, which gives 2. Starting one byte late in the next call
  // misses the stream header and gives 3.
  EXPECT_EQ(zembrit::io::zlibUncompress(block.data(), streamBytes, output, 10), 2);
  EXPECT_EQ(zembrit::io::zlibUncompress(block.data() + 1, streamBytes, output.data(), 10), 3);
  // Shorter than the trailer itself.
  EXPECT_FALSE(zembrit::io::uncompressBlock(Bytes(7), output));
}

TEST(Compression, MemoryFollowsWhatALargeStreamReallyHolds) {
  // Random bytes hardly shrink, so the block is about as long as its content.
  Bytes noise(200'000), block, output;
  std::generate(noise.begin(), noise.end(), std::mt19937());
  ASSERT_TRUE(zembrit::io::compressBlock(noise, block, 1));
  // This is byte 3 of the trailer, so the flipped bit adds 0x40000000.
  block.end()[-5] ^= 0x40;  // The trailer now asks for a gigabyte.
  EXPECT_TRUE(zembrit::io::uncompressBlock(block, output));
  EXPECT_EQ(output, noise);
  // Cuts the second half of the stream but keeps the trailer, so the stream ends early while the
  // claimed size remains.
  block.erase(block.begin() + 100'000, block.end() - 8);
  EXPECT_FALSE(zembrit::io::uncompressBlock(block, output));
  EXPECT_LT(output.capacity(), 2'000'000u);

  // Shrinks to a tiny part of its size, so the output buffer has to grow far beyond the length of
  // the block.
  const Bytes flat(5'000'000, 7);
  ASSERT_TRUE(zembrit::io::compressBlock(flat, block, 9));
  EXPECT_TRUE(zembrit::io::uncompressBlock(block, output));
  EXPECT_TRUE(output == flat);
}

}  // namespace
}  // namespace zembrit::feature::io
