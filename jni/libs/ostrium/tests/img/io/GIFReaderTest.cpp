/*
 * Plays small GIFs assembled in memory and checks the composed picture after each frame. The
 * reader keeps a canvas between calls: a frame is drawn over it, handed out, and then disposed of
 * as the file says before the next one. The tests also cover a change of pixel layout during
 * playback, indexes without a colour, and damaged files, which must yield a reader that is not
 * usable.
 */
#include "ostrium/img/io/GIFReader.h"
#include "ostrium/io/FileReader.h"
#include "ostrium/io/MemoryPtrReader.h"
#include "testkit/Files.h"
#include "testkit/GifBuilder.h"
#include "testkit/Matchers.h"

namespace zembrit::img::io {
namespace {

using testkit::GifBuilder;
using zembrit::io::MemoryPtrReader;
using Bytes = std::vector<unsigned char>;

constexpr unsigned kTight = AbstractGIFFrameProvider::kTightStride;

// The source ends with this function, so the GIFReader must not go back to it after its
// construction.
std::unique_ptr<GIFReader<MemoryPtrReader>> read(const Bytes& file) {
  MemoryPtrReader source(file.data(), static_cast<int>(file.size()));
  return std::make_unique<GIFReader<MemoryPtrReader>>(&source);
}

/// The next frame as a letter for each pixel: the colours of GifBuilder, and a dot for nothing.
std::string nextPicture(AbstractGIFFrameProvider& gif) {
  // Filled with 99 so that a pixel the reader failed to write matches no letter and makes at()
  // throw.
  Bytes rgba(gif.rgbaFrameSizeBytes(), 99);
  EXPECT_TRUE(gif.extractNextFrame(rgba.data(), 4, kTight).ok);
  const std::map<Bytes, char> letters{{{255, 0, 0, 255}, 'R'},
                                      {{0, 255, 0, 255}, 'G'},
                                      {{0, 0, 255, 255}, 'B'},
                                      {{255, 255, 255, 255}, 'W'},
                                      {{0, 0, 0, 0}, '.'}};
  std::string picture;
  for (auto pixel = rgba.begin(); pixel != rgba.end(); pixel += 4)
    picture += letters.at({pixel, pixel + 4});
  return picture;
}

// Disposal 1 keeps a frame, 2 clears its rectangle and 3 brings back what was there before. The
// fourth frame sticks out of the 3 x 2 canvas at the right and bottom, and the fifth lies wholly
// outside.
Bytes animation() {
  return GifBuilder(3, 2)
      .add({.width = 2, .indexes = {0, 0, 0, 0}, .disposal = 1})
      .add({.left = 1, .width = 2, .indexes = {1, 3}, .disposal = 2, .delay = 7, .transparent = 3})
      .add({.top = 1, .width = 1, .indexes = {2}, .disposal = 3})
      .add({.left = 2, .top = 1, .width = 2, .indexes = {3, 1, 1, 1}, .disposal = 2})
      .add({.left = 500, .top = 1, .width = 1, .indexes = {1}, .disposal = 2})
      .add({.left = 2, .width = 1, .indexes = {2}})
      .bytes();
}

TEST(GIFReader, ComposesDisposesClipsAndLoops) {
  const auto gif = read(animation());
  ASSERT_TRUE(gif->usable());
  EXPECT_EQ(gif->frameCount(), 6);
  for (const char* expected :
       {"RR.RR.", "RG.RR.", "R..BR.", "R..RRW", "R..RR.", "R.BRR.", "RR.RR."}) {
    EXPECT_EQ(nextPicture(*gif), expected);
  }
}

TEST(GIFReader, ReadsFilesDescribesFramesAndFollowsAChangeOfLayout) {
  const testkit::TempFolder folder;
  zembrit::io::FileReader file(folder.write("a.gif", animation()));
  GIFReader gif(&file);
  nextPicture(gif);

  Bytes rgb(20, 99);
  // Three pixels of three bytes need 9 bytes a row, so a stride of 8 is refused. The frame is not
  // used up: the next call still delivers it.
  EXPECT_FALSE(gif.extractNextFrame(rgb.data(), 3, 8).ok);
  EXPECT_THAT(gif.extractNextFrame(rgb.data(), 3, 10),
              testing::FieldsAre(true, 70, 1, 0, 2, 1, 2, 3, 1));
  // Without alpha an empty pixel is black, and the tenth byte of each row stays untouched. The
  // reds come from the first frame, which was fetched with four bytes to a pixel.
  EXPECT_EQ(rgb, (Bytes{255, 0, 0, 0, 255, 0, 0, 0, 0, 99, 255, 0, 0, 255, 0, 0, 0, 0, 0, 99}));
  EXPECT_THAT([&] { gif.extractNextFrame(rgb.data(), 2, kTight); },
              testkit::FailsWith("zembrit::img::io::Private::extractNextFrame(): [GIF] illegal "
                                 "value for elementSizeBytes."));
}

TEST(GIFReader, IndexesBeyondThePaletteAreColourZeroUnlessTransparent) {
  const auto gif = read(
      GifBuilder(3, 1).add({.width = 3, .indexes = {100, 101, 2}, .transparent = 101}).bytes());
  EXPECT_EQ(nextPicture(*gif), "R.B");
}

TEST(GIFReader, AFrameWithoutColoursIsNotConsumed) {
  // There is no global palette, so the second frame, which has no local one, can't be coloured.
  // Both calls report frame 1, since a failure does not advance.
  const auto gif = read(GifBuilder(1, 1, false)
                            .add({.width = 1, .indexes = {1}, .localPalette = true})
                            .add({.width = 1, .indexes = {1}})
                            .bytes());
  EXPECT_EQ(nextPicture(*gif), "G");
  unsigned char pixel[4];
  for (int call = 0; call < 2; ++call) {
    EXPECT_THAT(gif->extractNextFrame(pixel, 4, kTight),
                testing::FieldsAre(false, 0, 0, 0, 1, 1, 0, -1, 1));
  }
}

TEST(GIFReader, DamagedFilesHaveNoFrames) {
  const Bytes whole = animation();
  std::vector<Bytes> files{GifBuilder(65535, 65535).add({.width = 1, .indexes = {0}}).bytes(),
                           GifBuilder(0, 1).add({.width = 1, .indexes = {0}}).bytes()};
  // Adds each proper beginning of the file, from no bytes at all to just the last one missing.
  for (auto end = whole.begin(); end != whole.end(); ++end) files.emplace_back(whole.begin(), end);
  for (const Bytes& file : files) {
    const auto gif = read(file);
    EXPECT_FALSE(gif->usable()) << file.size();
    EXPECT_EQ(gif->frameCount(), 0);
    // A null target will do here, because a reader without frames has nothing to write.
    EXPECT_FALSE(gif->extractNextFrame(nullptr, 4, kTight).ok);
  }
  EXPECT_FALSE(GIFReader<MemoryPtrReader>(nullptr).usable());
}

}  // namespace
}  // namespace zembrit::img::io
