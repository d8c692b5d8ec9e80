#include <gmock/gmock.h>

#include <vector>

#include "ostrium/thread/Strand.h"
#include "testkit/Matchers.h"

namespace zembrit::thread {
namespace {

TEST(Strand, RunsWhatOthersLeftInOrderEvenAfterAFailureAndRethrowsTheFirst) {
  Strand strand;
  std::string order;
  const auto failing = [&] {
    std::thread([&] {
      strand.run([&] { order += "left1 "; });
      strand.run([&] {
        order += "left2 ";
        throw std::runtime_error("failed again");
      });
    }).join();
    strand.run([&] { order += "nested "; });
    order += "outer ";
    throw std::runtime_error("failed");
  };
  EXPECT_THAT([&] { strand.run(failing); }, testkit::FailsWith("failed"));
  strand.run(nullptr);
  std::thread([&] { strand.run([&] { order += "later"; }); }).join();
  EXPECT_EQ(order, "nested outer left1 left2 later");
}

TEST(Strand, LosesNoTaskAndOverlapsNone) {
  Strand strand;
  int count = 0;
  std::vector<std::jthread> threads(4);
  for (std::jthread& thread : threads) {
    thread = std::jthread([&] {
      for (int i = 0; i < 5000; ++i) strand.run([&] { ++count; });
    });
  }
  threads.clear();
  EXPECT_EQ(count, 20000);
}

}  // namespace
}  // namespace zembrit::thread
