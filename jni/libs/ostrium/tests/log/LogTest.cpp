#include <gmock/gmock.h>

#include "host/LogHistory.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"
#include "ostrium/log/LogOutput.h"
#include "testkit/Matchers.h"

namespace zembrit {
namespace {

using enum LogLevel;
using host::takeLogLines;
using testing::ElementsAre;
using testing::IsEmpty;

class LogTest : public testing::Test {
 protected:
  void SetUp() override { takeLogLines(); }

  void TearDown() override {
    setLogLevel(0);
    setAndroidLogOutput(true);
    clearTagFilter();
    clearLogSinks();
  }
};

struct MustNotBeFormatted {};
std::ostream& operator<<(std::ostream& out, MustNotBeFormatted) {
  ADD_FAILURE();
  return out;
}

TEST_F(LogTest, OnlyLevelsUpToTheGlobalOneAreFormattedAndWritten) {
  LogMessage(Critical) << MustNotBeFormatted();
  setLogLevel(5);
  LogMessage(Off) << MustNotBeFormatted();
  LogMessage(Verbose) << MustNotBeFormatted();
  EXPECT_THAT(takeLogLines(), IsEmpty());

  setLogLevel(8);
  for (int level = 1; level <= 8; ++level) LogMessage(LogLevel{level}, "T") << level;
  LogMessage("Tag") << "100%s";
  LogMessage(Error) << 1.5f << true;
  EXPECT_THAT(takeLogLines(),
              ElementsAre("E/T: 1", "E/T: 2", "W/T: 3", "I/T: 4", "D/T: 5", "V/T: 6", "V/T: 7",
                          "?/T: 8", "I/Tag: 100%s", "E/Ostrium: 1.51"));
}

TEST_F(LogTest, FlushWritesAndDiscardDrops) {
  setLogLevel(4);
  {
    LogMessage message("T");
    (message << "one").flush();
    (message << "two").discard();
    message << "three";
  }
  EXPECT_THAT(takeLogLines(), ElementsAre("I/T: one", "I/T: three"));
}

TEST_F(LogTest, TagSettingsAndTheFilterDropMessages) {
  setLogLevel(7);
  const auto logAll = [] {
    LogMessage(Warning, "A") << "w";
    LogMessage(Info, "A") << "i";
    LogMessage(Error, "B") << "e";
    LogMessage(Error) << "untagged";
    return takeLogLines();
  };
  setTagSetting("A", {true, Warning});
  setTagSetting("B", {false, Trace});
  EXPECT_EQ(getTagSetting("A")->level, Warning);
  EXPECT_THAT(logAll(), ElementsAre("W/A: w", "E/Ostrium: untagged"));

  removeTagSetting("A");
  removeTagSetting("B");
  EXPECT_EQ(getTagSetting("A"), nullptr);
  addTagFilter("B");
  EXPECT_THAT(logAll(), ElementsAre("E/B: e"));
  removeTagFilter("B");
  EXPECT_THAT(logAll(), testing::SizeIs(4));
}

TEST_F(LogTest, SinksRunInOrderAndMayThrow) {
  setLogLevel(2);
  setAndroidLogOutput(false);
  std::string seen;
  addLogSink([&](LogLevel, const char* tag, const char*) { seen += tag ? tag : "null"; });
  addLogSink(nullptr);
  addLogSink([&](LogLevel, const char*, const char* message) { seen += message; });
  addLogSink([](auto...) { throw 1; });
  LogMessage(Error, "T") << "1";
  LogMessage(Error) << "2";
  EXPECT_EQ(seen, "T1null2");
  EXPECT_THAT(takeLogLines(), IsEmpty());
}

TEST_F(LogTest, FailuresAreWrittenWhateverTheSettings) {
  setAndroidLogOutput(false);
  EXPECT_THAT([] { throwLoggedRuntimeError("a%sc"); }, testkit::FailsWith("a%sc"));
  EXPECT_THAT([] { OSTRIUM_FORCED_ASSERT(1 > 2); }, testkit::FailsWith("OSTRIUM_FORCED_ASSERT"));
  EXPECT_THAT(takeLogLines(),
              ElementsAre("E/OSTRIUM_THROW: a%sc",
                          testing::MatchesRegex("E/Ostrium: OSTRIUM_FORCED_ASSERT in "
                                                "jni/libs/ostrium/.*LogTest.cpp, line [0-9]+\n")));
}

}  // namespace
}  // namespace zembrit
