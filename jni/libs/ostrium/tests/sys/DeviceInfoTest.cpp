#include <gtest/gtest.h>

#include <future>

#include "ostrium/sys/DeviceInfo.h"
#include "testkit/Files.h"

namespace zembrit::sys::android {
namespace {

TEST(DeviceInfo, RatesTheFastestProcessorAtFullClock) {
  struct Case {
    const char *cpuInfo, *max, *current;
    float rating;
  };
  const Case cases[] = {
      {"processor\t: 9999\nBogoMIPS\t: 1000.0\n\nbogomips : 2400.5\nBogoMIPS: 38\n", "", "",
       2400.5},
      {"BogoMIPS : 100\n", "2000000\n", "1000000\n", 200},
      {"BogoMIPS : 100\n", "1000\n", "2000\n", 100},
      {"BogoMIPS : 100\n", "2000\n", "0\n", 100},
      {"BogoMIPS : fast\nBogoMIPS : inf\nBogoMIPS : 5\n", "<unknown>\n", "1\n", 5},
      {"total bogomips : 100\n", "", "", 0},
  };
  const testkit::TempFolder folder;
  for (const Case& c : cases) {
    DeviceInfo device({folder.write("cpuinfo", c.cpuInfo), folder.write("max", c.max),
                       folder.write("cur", c.current)});
    EXPECT_EQ(device.speedRatingBogoMips(), c.rating) << c.cpuInfo;
  }
}

TEST(DeviceInfo, CollectsOnceEvenWhenTwoThreadsAskFirst) {
  const testkit::TempFolder folder;
  DeviceInfo device({folder.write("cpuinfo", "BogoMIPS : 3"), folder.path(), folder.path("none")});
  auto other = std::async(std::launch::async, [&] { return device.speedRatingBogoMips(); });
  EXPECT_EQ(device.speedRatingBogoMips(), 3);
  EXPECT_EQ(other.get(), 3);
  folder.write("cpuinfo", "BogoMIPS : 4");
  EXPECT_EQ(device.speedRatingBogoMips(), 3);
}

}  // namespace
}  // namespace zembrit::sys::android
