#include <gmock/gmock.h>

#include <latch>

#include "ostrium/thread/FanOut.h"
#include "ostrium/thread/Parallelizer.h"
#include "ostrium/thread/ThreadLocalStorage.h"
#include "ostrium/thread/ThreadPool.h"
#include "testkit/Matchers.h"

namespace zembrit::thread {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testkit::FailsWith;

TEST(ThreadPool, RunsQueuedTasksInOrderAndDrainsWhenItStops) {
  std::vector<int> order;
  ThreadPool pool("test");
  for (int i = 0; i < 4; ++i) pool.addTask([&](int value) { order.push_back(value); }, i);
  pool.stop();
  auto failing = pool.addTask([] { throw std::runtime_error("task"); });
  auto last = pool.addTask([] { return 7; });

  pool.setThreadCount(1);
  pool.stop();
  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3));
  EXPECT_THROW(failing.get(), std::runtime_error);
  EXPECT_EQ(last.get(), 7);
  EXPECT_THAT([&] { pool.addTask([] {}); }, FailsWith("thread::ThreadPool::addTask(): !alive_"));
}

TEST(ThreadPool, WithoutWorkersItsTasksBreakTheirPromise) {
  auto future = ThreadPool("test").addTask([] {});
  EXPECT_THROW(future.get(), std::future_error);
}

TEST(ThreadPool, AllWorkersRunAtOnceAfterResizingAndInEitherMode) {
  ThreadPool pool(1, "test");
  pool.setThreadCount(3);
  for (const bool spin : {false, true, false}) {
    pool.setBusyWait(spin);
    std::latch allThere(4);
    fanOut(&pool, 4, [&](int) { allThere.arrive_and_wait(); });
  }
}

TEST(FanOut, WaitsForEveryShareAndRethrowsTheLowestFailure) {
  ThreadPool pool(1, "test");
  for (const int firstFailure : {0, 1}) {
    std::latch callerDone(1);
    int finished = 0;
    const auto work = [&](int share) {
      share == 0 ? callerDone.count_down() : callerDone.wait();
      if (share > 0) ++finished;
      if (share >= firstFailure) throw std::runtime_error(std::to_string(share));
    };
    try {
      fanOut(&pool, 200, work);
      FAIL();
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(finished, 199);
      EXPECT_EQ(failure.what(), std::to_string(firstFailure));
    }
  }
}

std::vector<std::pair<unsigned, unsigned>> chunksOf(ThreadPool* pool, int parts, unsigned begin,
                                                    unsigned end) {
  std::vector<std::pair<unsigned, unsigned>> chunks(4);
  std::atomic<std::size_t> count = 0;
  Parallelizer parallelizer(pool, parts);
  parallelizer.setBusyWait(true);
  parallelizer.run(
      [&](unsigned from, unsigned to, int index) {
        chunks.at(index) = {from, to};
        ++count;
      },
      begin, end);
  chunks.resize(count);
  return chunks;
}

TEST(Parallelizer, LongerChunksComeFirst) {
  ThreadPool pool(3, "test");
  ThreadPool unstaffed("test");
  const auto tenInFour = ElementsAre(Pair(0, 3), Pair(3, 6), Pair(6, 8), Pair(8, 10));
  EXPECT_THAT(chunksOf(&pool, Parallelizer::kAutomatic, 0, 10), tenInFour);
  EXPECT_THAT(chunksOf(&unstaffed, 4, 0, 10), tenInFour);
  EXPECT_THAT(chunksOf(&pool, 4, 5, 7),
              ElementsAre(Pair(5, 6), Pair(6, 7), Pair(7, 7), Pair(7, 7)));
  EXPECT_THAT(chunksOf(nullptr, 4, 0, 10), ElementsAre(Pair(0, 10)));
}

TEST(ThreadLocalStorage, EachThreadHasItsOwnSlot) {
  ThreadLocalStorage<int> storage;
  int value = 0;
  storage.set(&value);
  EXPECT_EQ(ThreadPool(1, "test").addTask([&] { return storage.get(); }).get(), nullptr);
  EXPECT_EQ(storage.get(), &value);
}

}  // namespace
}  // namespace zembrit::thread
