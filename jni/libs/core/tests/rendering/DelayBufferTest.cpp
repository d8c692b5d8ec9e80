#include <gmock/gmock.h>

#include <vector>

#include "core/rendering/DelayBuffer.h"
#include "host/LogHistory.h"
#include "ostrium/util/ScopeExit.h"

namespace core::rendering {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An item is a number; a new one is 0.
class DelayBufferTest : public testing::Test {
 protected:
  void add(std::initializer_list<int> timestamps) {
    for (const int timestamp : timestamps) {
      buffer.addCreatedItem(timestamp, std::make_unique<int>(timestamp));
    }
  }

  /// -1 when nothing is chosen.
  int itemAt(std::uint64_t timestamp) {
    int item = -1;
    const bool found = buffer.request(timestamp, [&](const auto& e) { item = *e.item; });
    EXPECT_EQ(found, item != -1);
    return item;
  }

  std::vector<int> takeSpares() {
    std::vector<int> spares;
    while (const int item = *buffer.acquire()) spares.push_back(item);
    return spares;
  }

  DelayBuffer<int> buffer{3};
};

TEST_F(DelayBufferTest, ChoosesTheNewestItemThatIsDueAndRecyclesOlderOnes) {
  add({100, 200, 300});
  EXPECT_EQ(itemAt(250), 200);
  EXPECT_EQ(itemAt(250), 200);
  EXPECT_EQ(itemAt(199), -1);
  EXPECT_EQ(itemAt(300), 300);
  EXPECT_THAT(takeSpares(), ElementsAre(100, 200));
}

TEST_F(DelayBufferTest, ARequestThatFailsSaysWhyAndRemovesNothing) {
  zembrit::setLogLevel(5);
  const zembrit::util::ScopeExit quiet([] { zembrit::setLogLevel(0); });
  host::takeLogLines();  // what earlier tests of this process logged
  EXPECT_EQ(itemAt(50), -1);
  add({100, 200});
  EXPECT_EQ(itemAt(50), -1);
  EXPECT_THAT(host::takeLogLines(),
              ElementsAre("D/Ostrium: DelayBuffer::request buffer is empty",
                          "D/Ostrium: DelayBuffer::request no suitable element found"));
  EXPECT_EQ(itemAt(100), 100);
}

TEST_F(DelayBufferTest, AFullBufferRecyclesItsOldestButARepeatedTimestampOnlyReplaces) {
  add({1, 2, 3, 4, 5});
  buffer.addCreatedItem(3, std::make_unique<int>(33));
  EXPECT_THAT(takeSpares(), ElementsAre(1, 2));
  EXPECT_EQ(itemAt(3), 33);
}

TEST_F(DelayBufferTest, TheItemOnShowIsRecycledOnlyWhenAnotherIsChosen) {
  add({1});
  EXPECT_EQ(itemAt(1), 1);
  add({2, 3, 4, 5});
  EXPECT_EQ(itemAt(1), -1);
  EXPECT_THAT(takeSpares(), ElementsAre(2));
  EXPECT_EQ(itemAt(3), 3);
  EXPECT_THAT(takeSpares(), ElementsAre(1));
}

TEST_F(DelayBufferTest, ClearingKeepsTheSparesAndAddsNone) {
  add({1, 2, 3, 4});
  buffer.clear();
  EXPECT_EQ(itemAt(4), -1);
  EXPECT_THAT(takeSpares(), ElementsAre(1));
  buffer.recycle(std::make_unique<int>(7));
  buffer.releaseSpares();
  EXPECT_THAT(takeSpares(), IsEmpty());
}

/// Counts the items alive, as the holder's framebuffers would be.
struct Counted {
  Counted() {
    ++alive;
    ++made;
  }
  ~Counted() { --alive; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  static inline int alive = 0;
  static inline int made = 0;
};

// The filler takes an item for each frame and the reader shows the frame of `lag` frames before;
// each item still alive is a framebuffer.
TEST(DelayBufferSpares, AFallingDelayGivesBackWhatItNoLongerNeedsWithinAWindow) {
  DelayBuffer<Counted> buffer{20};
  int frame = 0;
  const auto run = [&](int lag, int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      buffer.addCreatedItem(frame, buffer.acquire());
      if (frame >= lag) buffer.request(frame - lag, [](const auto&) {});
    }
  };
  // The items that a lag needs: the frames within it, the one on show and the spare that the next
  // frame takes.
  const auto needed = [](int lag) { return lag + 2; };
  for (const int lag : {12, 4, 1, 0}) {
    run(lag, 3 * DelayBuffer<Counted>::kSpareWindow);
    EXPECT_LE(Counted::alive, needed(lag)) << "lag " << lag;
  }
  run(12, 30);
  EXPECT_GE(Counted::alive, 13) << "a rising delay makes what it needs";
  // A reader that takes three frames at a time, behind by none, makes the spares go up and down
  // by three; the window keeps any from being made anew for it, once the first has made its own.
  const auto burst = [&] {
    for (int i = 0; i < 3; ++i) buffer.addCreatedItem(frame++, buffer.acquire());
    buffer.request(frame - 1, [](const auto&) {});
  };
  burst();
  const int madeBefore = Counted::made;
  for (int i = 0; i < 10 * DelayBuffer<Counted>::kSpareWindow; ++i) burst();
  EXPECT_EQ(Counted::made, madeBefore);
  EXPECT_LE(Counted::alive, 5);
}

}  // namespace
}  // namespace core::rendering
