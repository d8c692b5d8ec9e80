#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>

#include "feature/io/KnownFingerprint.h"
#include "host/LogHistory.h"
#include "ostrium/log/Log.h"
#include "ostrium/util/ScopeExit.h"
#include "trevik/feature/io/DispatcherMaps.h"
#include "trevik/feature/io/Loading.h"

namespace zembrit::feature::io {
namespace {

class Loading : public testing::Test {
 protected:
  Loading() { impl::initializeDispatcherMaps(); }

  // Loads from memory and from a file, which must agree.
  bool loads(const Bytes& bytes) {
    loaded = {};
    MemoryPtrReader reader(bytes.data(), static_cast<int>(bytes.size()));
    const bool result = parseFingerprint(reader, loaded, &version);
    LuminanceFingerprint fromFile;
    EXPECT_EQ(loadFingerprintFile(folder.write("target", bytes), fromFile), result);
    EXPECT_TRUE(!result || fromFile == loaded);
    return result;
  }

  const testkit::TempFolder folder;
  LuminanceFingerprint loaded;
  std::int32_t version = 0;
};

TEST_F(Loading, BlockFilesOfBothPolicies) {
  for (int stored = 0; stored < 4; ++stored) {
    ASSERT_TRUE(loads(knownBytes("block-v" + std::to_string(stored))));
    LuminanceFingerprint expected = knownLuminanceFingerprint();
    expected.kind = stored % 2 + 1;
    expected.formatVersion = stored;
    EXPECT_EQ(loaded, expected) << stored;
    EXPECT_EQ(version, stored < 2 ? 0 : 2);
  }
  EXPECT_EQ(loaded.features[4].binMasks[3], 0xF1E2D3C4B5A69743u);
  EXPECT_EQ(loaded.features[4].binIndex, 0xFFFF);
}

TEST_F(Loading, LegacyFilesOfBothKinds) {
  for (const int kind : {1, 2}) {
    for (int stored = 10; stored <= 13; ++stored) {
      ASSERT_TRUE(loads(knownBytes(legacyName(kind, stored))));
      LuminanceFingerprint expected = asLegacy(knownLuminanceFingerprint(), stored);
      expected.kind = kind;
      EXPECT_EQ(loaded, expected) << legacyName(kind, stored);
      EXPECT_EQ(version, -42);
    }
  }
}

TEST_F(Loading, ALuminanceFileLoadsAsColourWithoutChroma) {
  std::ifstream stream(knownPath("legacy-k1-v13"));
  ColorFingerprint color = knownFingerprint();
  ASSERT_EQ(readLegacyFingerprintStream(stream, color), 0);
  EXPECT_EQ(color.features[2].binMasks, knownFingerprint().features[2].binMasks);
  EXPECT_THAT(color.features[2].chromaMasks, testing::Each(0u));
}

TEST_F(Loading, NoPrefixOfAFileLoads) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(testkit::projectFile("assets/fingerprints"))) {
    if (entry.path().extension() != ".bin") continue;
    const Bytes whole = testkit::readBytes(entry.path());
    for (auto end = whole.begin(); end != whole.end(); ++end) {
      ASSERT_FALSE(loads({whole.begin(), end})) << entry << " cut at " << end - whole.begin();
    }
    ++files;
  }
  EXPECT_EQ(files, 12);
  EXPECT_FALSE(loadFingerprintFile(folder.path(), loaded));
  EXPECT_FALSE(loadFingerprintFile(folder.path("missing"), loaded));
}

long peakKibibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(Loading, AFileIsReadNoFurtherThanTheBound) {
  zembrit::setLogLevel(static_cast<int>(zembrit::LogLevel::Error));
  const zembrit::util::ScopeExit silence([] { zembrit::setLogLevel(0); });
  host::takeLogLines();  // what earlier tests of this process logged
  constexpr long kFlatKibibytes = 4 << 10;
  const long peakBefore = peakKibibytes();
  for (const char* endless : {"/dev/zero", "/dev/urandom"}) {
    EXPECT_FALSE(loadFingerprintFile(endless, loaded)) << endless;
    EXPECT_THAT(host::takeLogLines(), testing::ElementsAre(testing::HasSubstr(
                                          std::string(endless) + " is longer than 33554432")));
  }
  EXPECT_LT(peakKibibytes() - peakBefore, kFlatKibibytes);

  // The legacy readers ignore what follows the last section.
  Bytes padded = knownBytes("legacy-k1-v13");
  padded.resize(kMaxFingerprintFileBytes);
  EXPECT_TRUE(loadFingerprintFile(folder.write("longest", padded), loaded));
  padded.push_back(0);
  EXPECT_FALSE(loadFingerprintFile(folder.write("too long", padded), loaded));
}

// How a forked child writes into a named pipe: it first interrupts the reading thread a number of
// times while that waits in the open for a writer, then writes in pieces, and after each piece but
// the last it interrupts the reading thread a few times while that waits for the next one.
struct Feeding {
  int interruptionsBeforeOpening = 0;
  std::size_t pieceBytes = SIZE_MAX;
  int interruptions = 0;
  pid_t reader = getpid();
  pid_t readingThread = gettid();
};

// Three in a row: fread returns what it has when a signal interrupts it, and a reader that took
// that for the end would stop only at a call of FileReader::read that delivers nothing. The first
// ends the fread that holds the piece, the second the next fread of that call, which then returns
// the piece, and the third the first fread of the next call.
constexpr int kInterruptionsBetweenPieces = 3;
// Long enough that the reader has taken the piece and waits again when a signal comes.
constexpr timespec kPause = {0, 1'000'000};
// The reader reaches its open within microseconds of the fork, so nearly all of these signals come
// while it waits there: 25 of them keep the writer away for 5 ms.
constexpr int kInterruptionsBeforeOpening = 25;
constexpr timespec kPauseBeforeOpening = {0, 200'000};

// Runs in a forked child, so only calls that are safe there.
[[noreturn]] void writeAndExit(const std::string& path, const Bytes& bytes,
                               const Feeding& feeding) {
  for (int i = 0; i < feeding.interruptionsBeforeOpening; ++i) {
    tgkill(feeding.reader, feeding.readingThread, SIGALRM);
    nanosleep(&kPauseBeforeOpening, nullptr);
  }
  const int file = open(path.c_str(), O_WRONLY);
  std::size_t written = 0;
  while (file >= 0 && written < bytes.size()) {
    const std::size_t piece = std::min(bytes.size() - written, feeding.pieceBytes);
    const ssize_t count = write(file, bytes.data() + written, piece);
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
    if (feeding.interruptions == 0 || written == bytes.size()) continue;
    for (int i = 0; i < feeding.interruptions; ++i) {
      nanosleep(&kPause, nullptr);
      tgkill(feeding.reader, feeding.readingThread, SIGALRM);
    }
    nanosleep(&kPause, nullptr);  // a piece that is there when the reader wakes ends no wait
  }
  _exit(written == bytes.size() ? 0 : 1);
}

// Loads what a forked child writes into a named pipe.
bool loadsFromAPipe(const std::string& pipe, const Bytes& bytes, const Feeding& feeding,
                    LuminanceFingerprint& fromPipe) {
  const pid_t writer = fork();
  if (writer == -1) return false;
  if (writer == 0) writeAndExit(pipe, bytes, feeding);
  const zembrit::util::ScopeExit reap([writer] {
    kill(writer, SIGKILL);  // in case the load never opened the pipe, or gave up early
    while (waitpid(writer, nullptr, 0) == -1 && errno == EINTR) continue;
  });
  return loadFingerprintFile(pipe, fromPipe);
}

// What block-v3 holds.
LuminanceFingerprint blockV3() {
  LuminanceFingerprint block = knownLuminanceFingerprint();
  block.kind = 2;
  block.formatVersion = 3;
  return block;
}

// A pipe cannot seek, so it loads only when the file is read once, from its start.
TEST_F(Loading, ANamedPipeLoadsAsAFileDoes) {
  const std::string pipe = folder.path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
  LuminanceFingerprint legacy = asLegacy(knownLuminanceFingerprint(), 13);
  legacy.kind = 2;
  // Longer than a pipe holds, so it comes in many reads; the legacy readers ignore the padding.
  Bytes padded = knownBytes("legacy-k2-v13");
  padded.resize((1 << 20) + 3);
  const std::pair<Bytes, LuminanceFingerprint> cases[] = {{knownBytes("block-v3"), blockV3()},
                                                          {padded, legacy}};
  for (const auto& [bytes, expected] : cases) {
    LuminanceFingerprint fromPipe;
    EXPECT_TRUE(loadsFromAPipe(pipe, bytes, {}, fromPipe)) << bytes.size();
    EXPECT_EQ(fromPipe, expected) << bytes.size();
  }
}

std::atomic<int> caughtAlarms{0};

// Catches SIGALRM for its lifetime without SA_RESTART, so that a signal ends a waiting read with
// EINTR, as it does in an app whose handler is installed so.
class InterruptingAlarms {
 public:
  InterruptingAlarms() {
    struct sigaction catching {};
    catching.sa_handler = [](int) { caughtAlarms.fetch_add(1, std::memory_order_relaxed); };
    sigemptyset(&catching.sa_mask);
    sigaction(SIGALRM, &catching, &previous_);
  }
  ~InterruptingAlarms() { sigaction(SIGALRM, &previous_, nullptr); }
  InterruptingAlarms(const InterruptingAlarms&) = delete;
  InterruptingAlarms& operator=(const InterruptingAlarms&) = delete;

 private:
  struct sigaction previous_ {};
};

// The reader is interrupted while it waits for a writer to open the pipe, and while it waits for
// each piece but the first.
TEST_F(Loading, ANamedPipeLoadsThroughSignals) {
  const std::string pipe = folder.path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
  Feeding feeding;
  feeding.interruptionsBeforeOpening = kInterruptionsBeforeOpening;
  feeding.pieceBytes = 128;  // block-v3 comes in 8 pieces
  feeding.interruptions = kInterruptionsBetweenPieces;
  caughtAlarms = 0;
  LuminanceFingerprint fromPipe;
  {
    const InterruptingAlarms alarms;
    EXPECT_TRUE(loadsFromAPipe(pipe, knownBytes("block-v3"), feeding, fromPipe));
  }
  EXPECT_EQ(fromPipe, blockV3());
  // Signals that come while the reader is not running merge into one.
  EXPECT_GT(caughtAlarms, 0);
}

TEST_F(Loading, HostileValuesFailTheLoad) {
  struct Patch {
    const char* what;
    const char* file;
    int offset;
    Bytes bytes;
  };
  const Bytes huge(4, 0xFF);
  const Patch patches[] = {
      {"length of the info block", "block-v2", 46, huge},
      {"kind without a loader", "block-v2", 54, {4}},
      {"format version", "block-v2", 58, {9}},
      {"viewpoint count", "block-v2", 194, huge},
      {"feature count", "block-v2", 280, huge},
      {"negative level", "block-v2", 284, {0xFE, 0xFF}},
      {"bucket count", "block-v2", 604, huge},
      {"bucket entry", "block-v2", 608, {5}},
      {"closing constant", "block-v2", 814, {43}},
      {"zlib stream", "block-v0", 300, {0x55, 0xAA}},
      {"feature count", "legacy-k1-v10", 36, huge},
      {"negative level", "legacy-k2-v10", 40, {0xFE, 0xFF}},
      {"bucket entry", "legacy-k1-v10", 314, {5}},
      {"a mask under the checksum", "legacy-k1-v12", 112, {0}},
      {"deflated size", "legacy-k1-v11", 56, huge},
      {"zlib stream of the viewpoint", "legacy-k1-v13", 55, {0x55, 0xAA}},
  };
  for (const Patch& patch : patches) {
    Bytes bytes = knownBytes(patch.file);
    std::copy(patch.bytes.begin(), patch.bytes.end(), bytes.begin() + patch.offset);
    EXPECT_FALSE(loads(bytes)) << patch.what << " in " << patch.file;
  }
}

TEST_F(Loading, TheHighHalvesOfLengthsAndEntriesAreIgnored) {
  Bytes bytes = knownBytes("block-v2");
  bytes[50] = bytes[610] = 1;
  ASSERT_TRUE(loads(bytes));
  EXPECT_THAT(loaded.indexTable.buckets[0], testing::ElementsAre(0));
}

TEST_F(Loading, AnUnknownBlockIsSkippedUnlessItIsCritical) {
  for (const std::uint8_t critical : {0, 1}) {
    Bytes block(53);
    block[0] = 12;
    block[8] = critical;
    block[42] = 3;
    Bytes bytes = knownBytes("block-v2");
    bytes.insert(bytes.begin() + 66, block.begin(), block.end());
    EXPECT_EQ(loads(bytes), critical == 0);
  }
}

}  // namespace
}  // namespace zembrit::feature::io
