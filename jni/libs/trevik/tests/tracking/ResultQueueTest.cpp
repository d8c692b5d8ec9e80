/*
 * Checks a queue that answers a timestamp with the latest results at or before it. The tests
 * publish entries in which one letter stands for one target, and mostly read them back as a short
 * text such as 200CAD, the entry's time and its targets. A target that an entry lacks, but that
 * entries before and after it hold, is filled in by interpolation, within limits of distance,
 * orientation and time that have a test each.
 */
#include <gmock/gmock.h>

#include <limits>

#include "trevik/tracking/ResultQueue.h"

namespace zembrit::tracking {
namespace {

using namespace testing;

// The one number x sets both the shift and, at a tenth, the rotation, so a test can check the
// interpolation of either.
void publish(ResultQueue& queue, std::uint64_t timestamp, std::string_view ids, float x = 0) {
  DetectionResults results;
  for (const char id : ids) {
    results.push_back({.targetId = {id},
                       .timestamp = timestamp,
                       .pose = {x / 10, 0, 0, x, 0, -1},
                       .tracked = true,
                       .inlierCount = 30});
  }
  queue.publishResults(timestamp, results);
}

/// The entry's timestamp and a letter for each of its results.
std::string answer(ResultQueue& queue, std::uint64_t timestamp,
                   std::uint64_t gap = std::numeric_limits<std::uint64_t>::max()) {
  const ResultQueue::Entry entry = queue.entryFor(timestamp, gap);
  if (!entry.results) return "none";
  std::string text = std::to_string(entry.timestamp);
  for (const auto& result : *entry.results) text += result.targetId;
  return text;
}

TEST(ResultQueue, AnswersWithTheLatestResultsThatAreNotNewer) {
  ResultQueue queue(4);
  publish(queue, 50, "Z");
  publish(queue, 300, "");
  publish(queue, 100, "BA");
  publish(queue, 100, "C");
  const auto data = std::make_shared<TargetDetectorOptionalData>();
  queue.setOptionalData(200, data);
  EXPECT_EQ(answer(queue, 49), "none");
  EXPECT_EQ(answer(queue, 99), "50Z");
  // The entry at 200 has only optional data so far and is passed over; at 100 the two publications
  // are joined. An empty list, as at 300, does count as an answer.
  EXPECT_EQ(answer(queue, 250), "100BAC");
  EXPECT_EQ(answer(queue, 300), "300");

  const ResultQueue::Entry earlier = queue.entryFor(100);
  publish(queue, 100, "D");
  // A list that was handed out stays as it was: D must not appear in it.
  EXPECT_THAT(*earlier.results, SizeIs(3));
  publish(queue, 200, "E");
  EXPECT_EQ(queue.entryFor(250).optionalData, data);
  publish(queue, 400, "");
  // The fifth timestamp exceeds the capacity of 4, and the entry at 50 is gone.
  EXPECT_EQ(answer(queue, 99), "none");
}

// Java's timestamps are signed: a negative one comes as more than 2^63.
TEST(ResultQueue, ChoosesByTimeAcrossTheWholeRange) {
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  ResultQueue queue(4);
  publish(queue, 1, "A");
  // The distance here is 2^63 + 1, which would turn negative as a signed number.
  EXPECT_EQ(answer(queue, kHalf + 2), "1A");
  publish(queue, kHalf + 1, "B");
  EXPECT_EQ(answer(queue, kHalf), "1A");
  EXPECT_EQ(answer(queue, UINT64_MAX), std::to_string(kHalf + 1) + "B");
}

TEST(ResultQueue, InterpolatesATargetThatOneFrameMissed) {
  ResultQueue queue(50);
  publish(queue, 50, "A", 99);
  publish(queue, 100, "DCAB", 2);
  publish(queue, 200, "C");
  publish(queue, 500, "ACED", 6);
  publish(queue, 600, "A", 99);
  // B is missing at 500 and E at 100, so only A and D are filled in, and the second lookup must
  // not add them again.
  for (int lookup = 0; lookup < 2; ++lookup) EXPECT_EQ(answer(queue, 250), "200CAD");

  const TargetDetectionResult filled = queue.entryFor(250).results->at(1);
  // The weight comes from the entry's time, not from the 250 asked for: (200 - 100) / (500 - 100)
  // = 0.25, so the shift is 2 + 0.25 * 4 = 3 and the rotation 0.2 + 0.25 * 0.4 = 0.3.
  EXPECT_FLOAT_EQ(filled.pose.rx, 0.3F);
  EXPECT_FLOAT_EQ(filled.modelView(0, 3), 3);
  EXPECT_TRUE(filled.timestamp == 200 && !filled.tracked && filled.inlierCount == 0);
}

TEST(ResultQueue, LooksFiveEntriesBackAndFourAhead) {
  ResultQueue queue(50);
  const char* seen[] = {"A", "BC", "", "", "", "", "", "", "", "", "AB", "C"};
  for (std::size_t i = 0; i < std::size(seen); ++i) publish(queue, 10 + i, seen[i]);
  // Seen from index 6, B is five back and four ahead. A is six back at index 0, and C is five
  // ahead at index 11, so neither is filled in.
  EXPECT_EQ(answer(queue, 16), "16B");
}

TEST(ResultQueue, InterpolatesOnlyBetweenPosesOfOneOrientation) {
  for (const int laterOrientation : {1, 0}) {
    ResultQueue queue(50);
    const auto posed = [](std::uint64_t timestamp, float x, int orientation) {
      return DetectionResults{{.targetId = "A",
                               .timestamp = timestamp,
                               .pose = {0, 0, 0, x, 0, -1},
                               .portraitOrientation = orientation}};
    };
    queue.publishResults(100, posed(100, 2, 1));
    publish(queue, 200, "B");
    queue.publishResults(300, posed(300, 6, laterOrientation));
    const ResultQueue::Entry entry = queue.entryFor(200);
    EXPECT_EQ(entry.results->size(), laterOrientation == 1 ? 2U : 1U);
    EXPECT_EQ(entry.results->back().portraitOrientation,
              laterOrientation == 1 ? std::optional(1) : std::nullopt);
  }
}

TEST(ResultQueue, DoesNotInterpolateOutsideTheTimeOfItsNeighbours) {
  for (const std::uint64_t late : {50, 400}) {
    ResultQueue queue(50);
    publish(queue, 100, "A", 2);
    publish(queue, late, "");
    publish(queue, 300, "A", 6);
    // The empty entry is published between the other two, but its time is outside 100 to 300, so A
    // would have to be extrapolated.
    EXPECT_EQ(answer(queue, late), std::to_string(late));
  }
}

// Frames 1000 or more apart are of two stretches, as before and after a pause.
TEST(ResultQueue, NeitherAnswersNorInterpolatesAcrossAGap) {
  constexpr std::uint64_t kGap = 1000;
  ResultQueue queue(50);
  publish(queue, 100, "A", 2);
  publish(queue, 200, "A", 4);
  EXPECT_EQ(answer(queue, 1199, kGap), "200A");
  EXPECT_EQ(answer(queue, 1200, kGap), "none");
  EXPECT_EQ(answer(queue, 1200), "200A");
  publish(queue, 1200, "");
  publish(queue, 1300, "A", 6);
  EXPECT_EQ(answer(queue, 1250, kGap), "1200");
  // The gap is measured from the entry to each neighbour: 200 is exactly 1000 away, which only the
  // larger limit admits. The 1100 between the two neighbours does not matter.
  EXPECT_EQ(answer(queue, 1250, kGap + 1), "1200A");
}

}  // namespace
}  // namespace zembrit::tracking
