/*
 * Pins the number of each pixel format and the ownership rules of ImageData. The first two tests
 * walk the numbers -1 to 15 and compare whole tables, so entry i belongs to number i - 1 and
 * renumbering a format breaks them. The ImageData tests take an object through assign, resize and
 * clone and check which buffer it ends up with.
 */
#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

#include "core/util/ImageData.h"

namespace core::util {
namespace {

using enum PixelFormat;

TEST(PixelFormat, SizesByNumber) {
  std::vector<unsigned> perPixel, ofThreeByThree;
  for (int number = -1; number <= 15; ++number) {
    perPixel.push_back(bytesPerPixel(PixelFormat{number}));
    ofThreeByThree.push_back(imageByteSize(3, 3, PixelFormat{number}));
  }
  // Numbers 6 and 7 give 0 bytes per pixel, yet nine pixels of them take 13 and 18 bytes.
  EXPECT_THAT(perPixel, testing::ElementsAre(0, 4, 3, 2, 2, 1, 2, 0, 0, 2, 3, 4, 1, 2, 3, 4, 0));
  EXPECT_THAT(ofThreeByThree,
              testing::ElementsAre(0, 36, 27, 18, 18, 9, 18, 13, 18, 18, 27, 36, 9, 18, 27, 36, 0));
  // The true size is 2^32 + 2^17 bytes. Cut to 32 bits it would read 131072, so 0 shows that the
  // overflow is noticed.
  EXPECT_EQ(imageByteSize(1 << 15, (1 << 15) + 1, RGBA8888), 0u);
}

TEST(PixelFormat, ClassesByNumber) {
  std::vector<int> sixteenBit;
  std::string yuv, planar, rgb, bgra;
  for (int number = -1; number <= 15; ++number) {
    const PixelFormat format{number};
    sixteenBit.push_back(static_cast<int>(to16BitFormat(format)));
    yuv += isYUV(format) ? 'y' : '.';
    planar += isPlanar(format) ? 'p' : '.';
    rgb += isRGB(format) ? 'r' : '.';
    bgra += isBGRA(format) ? 'b' : '.';
  }
  EXPECT_THAT(sixteenBit,
              testing::ElementsAre(-1, 3, 2, 2, 3, 4, 5, 6, 7, 8, 9, 3, 11, 12, 13, 14, 15));
  // From -1 to 15.
  EXPECT_EQ(yuv, ".......yyyy......");
  EXPECT_EQ(planar, ".......pp........");
  EXPECT_EQ(rgb, ".rrr.............");
  EXPECT_EQ(bgra, "...........b.....");
}

TEST(PixelFormat, NextPowerOfTwo) {
  for (const auto& [n, power] : {std::pair{0u, 0u}, {1, 1}, {3, 4}, {1024, 1024}, {~0u, 0}}) {
    EXPECT_EQ(nextPowerOfTwo(n), power);
  }
}

TEST(ImageData, OwnsCopiesButNotViews) {
  std::array<unsigned char, 4> pixels{1, 2, 3, 4};
  ImageData image;
  image.assign(2, 1, LA88, pixels.data(), true);
  // The shape is unchanged, so the pixels must survive: the copy made next is still expected to
  // end in 4.
  image.resize(2, 1, LA88);
  const ImageData copy = image.clone(true);
  EXPECT_EQ(image.clone(false).data, image.data);

  image.assign(1, 1, RGBA8888, pixels.data(), false);
  EXPECT_FALSE(image.ownsData);
  // Even at an unchanged shape, resize must replace a borrowed buffer.
  image.resize(1, 1, RGBA8888);
  EXPECT_NE(image.data, pixels.data());
  EXPECT_EQ(copy.data[3], 4);
  EXPECT_EQ(ImageData(8, 8, X8).clone(true).data, nullptr);
}

TEST(ImageData, AnImpossibleSizeLeavesItEmpty) {
  // The product of two negative sides is positive, and 2^15 * 2^15 * 4 is 2^32, which is 0 in 32
  // bits.
  for (const int side : {-2, 1 << 15}) {
    ImageData image;
    image.resize(2, 2, X8);
    EXPECT_THROW(image.resize(side, side, RGBA8888), std::runtime_error);
    EXPECT_TRUE(image.width == 0 && !image.data);
  }
}

}  // namespace
}  // namespace core::util
