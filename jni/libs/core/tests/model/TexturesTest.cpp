/*
 * Loads PNG, JPEG and GIF images built in memory or read from disk, and checks their pixels,
 * formats and repeat flags. It then plays the two kinds of moving texture on made-up time:
 * GifTexture asks a clock function that it is given, while AnimatedTexture goes by the timestamp
 * passed to getTexture().
 */
#include <png.h>

#include "core/model/AnimatedTexture.h"
#include "core/model/GifTexture.h"
#include "core/model/ImageTextureLoader.h"
#include "ostrium/img/io/GIFReader.h"
#include "ostrium/io/MemoryPtrReader.h"
#include "testkit/Files.h"
#include "testkit/GifBuilder.h"
#include "testkit/Matchers.h"

namespace core::model {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using util::PixelFormat;
using Bytes = std::vector<unsigned char>;

Bytes pixelsOf(const Texture& texture) {
  return {texture.image_->data, texture.image_->data + texture.image_->byteCount()};
}

std::shared_ptr<TextureBase> load(const Bytes& bytes) {
  // The flags are repeatS and repeatT. They differ, so that a mix-up would show.
  return loadImageTextureFromMemory(bytes.data(), static_cast<int>(bytes.size()), true, false);
}

/// One row of two pixels.
Bytes pngOf(const Bytes& pixels, png_uint_32 format) {
  png_image image{};
  // libpng's simplified API rejects an image whose version field is not set.
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = format;
  Bytes file(1000);
  // Holds the capacity on the way in and the number of bytes written on the way out.
  png_alloc_size_t size = file.size();
  EXPECT_TRUE(png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr));
  file.resize(size);
  return file;
}

/// Red for 100 ms, then green for 50.
Bytes blinkingGif() {
  // GIF delays count hundredths of a second, so 10 is 100 ms.
  return testkit::GifBuilder(1, 1)
      .add({.indexes = {0}, .delay = 10})
      .add({.indexes = {1}, .delay = 5})
      .bytes();
}

TEST(ImageTextureLoader, APngKeepsItsChannels) {
  const std::pair<png_uint_32, PixelFormat> cases[] = {{PNG_FORMAT_GRAY, PixelFormat::X8},
                                                       {PNG_FORMAT_GA, PixelFormat::LA88},
                                                       {PNG_FORMAT_RGB, PixelFormat::RGB888},
                                                       {PNG_FORMAT_RGBA, PixelFormat::RGBA8888}};
  for (const auto& [pngFormat, format] : cases) {
    Bytes pixels{10, 20, 30, 40, 50, 60, 70, 80};
    // Two pixels of one to four channels: 2, 4, 6 or 8 bytes.
    pixels.resize(2 * PNG_IMAGE_PIXEL_CHANNELS(pngFormat));
    const auto texture = std::dynamic_pointer_cast<Texture>(load(pngOf(pixels, pngFormat)));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->image_->format, format);
    EXPECT_EQ(pixelsOf(*texture), pixels);
    EXPECT_TRUE(texture->repeatS_ && !texture->repeatT_);
  }
}

TEST(ImageTextureLoader, TriesJpegAndGifFromTheStartOfTheSameSource) {
  const auto photo = std::dynamic_pointer_cast<Texture>(
      loadImageTextureFromPath(testkit::projectFile("assets/photos/coffee.jpg"), false, false));
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->image_->format, PixelFormat::RGB888);
  EXPECT_EQ(std::pair(photo->width(), photo->height()), std::pair(600, 400));

  const auto still = std::dynamic_pointer_cast<Texture>(
      load(testkit::GifBuilder(2, 1).add({.left = 1, .indexes = {2}}).bytes()));
  ASSERT_NE(still, nullptr);
  EXPECT_THAT(pixelsOf(*still), ElementsAre(0, 0, 0, 0, 0, 0, 255, 255));

  const testkit::TempFolder folder;
  const auto moving = std::dynamic_pointer_cast<GifTexture>(
      loadImageTextureFromPath(folder.write("a.gif", blinkingGif()), false, true));
  ASSERT_NE(moving, nullptr);
  const Texture& frame = *moving->getTexture(0);
  EXPECT_THAT(pixelsOf(frame), ElementsAre(255, 0, 0, 255));
  EXPECT_TRUE(!frame.repeatS_ && frame.repeatT_);
  EXPECT_EQ(frame.magFilter_, Texture::Filter::Nearest);
}

TEST(ImageTextureLoader, GivesNothingForWhatIsNoPicture) {
  Bytes cutPng = pngOf({1, 2}, PNG_FORMAT_GRAY);
  // The closing IEND chunk takes 12 bytes, so the cut also removes the image data's checksum and
  // its last 6 bytes.
  cutPng.resize(cutPng.size() - 22);
  // 65535 * 65535 pixels of 4 bytes are 17,179,344,900 bytes, far more than 32 bits can count.
  const Bytes overflowing = testkit::GifBuilder(65535, 65535).add({.indexes = {0}}).bytes();
  for (const Bytes& bytes : {Bytes{}, Bytes(100, 'x'), cutPng, overflowing}) {
    EXPECT_EQ(load(bytes), nullptr) << bytes.size();
  }
  EXPECT_EQ(loadImageTextureFromMemory(nullptr, 5, false, false), nullptr);
  EXPECT_EQ(loadImageTextureFromPath("/no/such/file", false, false), nullptr);
}

TEST(GifTexture, AdvancesByOneFrameOnceTheDelayHasPassed) {
  const Bytes bytes = blinkingGif();
  zembrit::io::MemoryPtrReader source(bytes.data(), static_cast<int>(bytes.size()));
  // The clock function below reads this variable by reference, so adding to it moves the texture's
  // time.
  std::chrono::steady_clock::time_point now;
  GifTexture gif(std::make_unique<zembrit::img::io::GIFReader<decltype(source)>>(&source),
                 [&now] { return now; });

  std::uint64_t lastSerial = 0;
  std::string seen;
  // The delay is compared in whole milliseconds and must be exceeded: 100.999 ms still shows red,
  // and 101 ms turns green. After nine seconds the texture moves on by a single frame and does not
  // catch up.
  for (const auto wait : {0us, 100'999us, 1us, 50'000us, 9'000'000us, 0us}) {
    now += wait;
    const Texture& frame = *gif.getTexture(0);
    // The serial tells a newly loaded picture from the same one shown again. A capital letter
    // stands for a new one.
    const bool isNew = std::exchange(lastSerial, frame.serial()) != frame.serial();
    seen += frame.image_->data[0] ? (isNew ? 'R' : 'r') : (isNew ? 'G' : 'g');
  }
  EXPECT_EQ(seen, "RrGgRr");
}

/// The numbers, from 1, of the frames that are shown at the timestamps.
std::vector<int> framesShown(std::initializer_list<std::int32_t> durationsMs,
                             std::initializer_list<std::uint64_t> timestamps) {
  AnimatedTexture animation;
  int number = 0;
  for (const std::int32_t duration : durationsMs) {
    // The width doubles as the frame's number, which makes the frame shown easy to recognise.
    animation.addFrame(Texture(std::make_shared<util::ImageData>(++number, 1, PixelFormat::X8)),
                       duration);
  }
  std::vector<int> shown;
  for (const std::uint64_t time : timestamps) shown.push_back(animation.getTexture(time)->width());
  return shown;
}

TEST(AnimatedTexture, ChoosesFramesByTheTimeSinceItsFirstRequest) {
  constexpr std::uint64_t t0 = 5'250'000;
  // Timestamps are microseconds and durations milliseconds. The request at 0 does not start the
  // animation; otherwise t0 would fall 450 ms into a cycle and show frame 3. The last moment of a
  // cycle, t0 + 600'000, still belongs to frame 3. The final request lies 150 ms into a later
  // cycle, in frame 2.
  EXPECT_THAT(framesShown({100, 200, 300}, {0, t0, t0 + 99'999, t0 + 100'000, t0 + 600'000,
                                            t0 + 600'001, t0 + 1'200'000, t0 + 6'150'000}),
              ElementsAre(1, 1, 1, 2, 3, 1, 3, 2));
  // A frame of no duration is passed over, and if the whole animation has none, the last frame
  // shows.
  EXPECT_THAT(framesShown({100, 0, 100}, {1, 100'001}), ElementsAre(1, 3));
  EXPECT_THAT(framesShown({0, 0}, {1, 1000}), ElementsAre(2, 2));
  // A clock that goes back starts it anew.
  EXPECT_THAT(framesShown({100, 200, 300}, {t0, t0 + 150'000, 1, 100'001}),
              ElementsAre(1, 2, 1, 2));
  // The durations add up to 4,294,967,299 ms, which would wrap to 3 in 32 bits. The last request,
  // at 3,000,000,000 ms, lies past the first frame's 2,147,483,647.
  EXPECT_THAT(framesShown({INT32_MAX, INT32_MAX, 5}, {1, 5'000'000'000, 3'000'000'000'000}),
              ElementsAre(1, 1, 2));
}

// Asking for a size or a frame needs at least one frame, and the message names the method that was
// called.
TEST(AnimatedTexture, FailsWithoutFrames) {
  AnimatedTexture empty;
  const auto fails = [](const std::string& operation) {
    return testkit::FailsWith("core::model::AnimatedTexture::" + operation +
                              "(): animated texture has no frames");
  };
  EXPECT_THAT([&] { empty.width(); }, fails("width"));
  EXPECT_THAT([&] { empty.height(); }, fails("height"));
  EXPECT_THAT([&] { empty.getTexture(1); }, fails("getTexture"));
}

}  // namespace
}  // namespace core::model
