#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "WallClockSetBack.h"
#include "core/model/GifTexture.h"
#include "core/model/ImageTextureLoader.h"
#include "testkit/GifBuilder.h"

namespace core::model {
namespace {

using namespace std::chrono_literals;

// A GIF of a red frame and a green one. Its delays are in hundredths of a second.
constexpr int kDelayHundredths = 1;
constexpr auto kDelay = std::chrono::milliseconds(10 * kDelayHundredths);
/// Longer than a frame's delay, so that every request after it shows the next frame.
constexpr auto kPause = kDelay + 2ms;

// Timed on the wall clock, the first frame would stay for the whole set-back.
TEST_F(WallClockJumpTest, AGifPlaysOnAcrossAWallClockSetBack) {
  const std::vector<unsigned char> bytes = testkit::GifBuilder(1, 1)
                                               .add({.indexes = {0}, .delay = kDelayHundredths})
                                               .add({.indexes = {1}, .delay = kDelayHundredths})
                                               .bytes();
  const auto gif = std::dynamic_pointer_cast<GifTexture>(
      loadImageTextureFromMemory(bytes.data(), static_cast<int>(bytes.size()), false, false));
  ASSERT_NE(gif, nullptr);

  std::string shown;
  for (int request = 0; request < 4; ++request) {
    const Texture& frame = *gif->getTexture(0);
    shown += frame.image_->data[0] == 255 ? 'R' : 'G';
    if (request == 0) setWallClockBack(kWallClockSetBack);
    std::this_thread::sleep_for(kPause);
  }
  EXPECT_EQ(shown, "RGRG");
}

}  // namespace
}  // namespace core::model
