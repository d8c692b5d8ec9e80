/*
 * Pins down who owns the pixels of an Image. A view over foreign memory can't change its size and
 * its copies share that memory, whereas an owner allocates, may be resized and is copied deeply.
 */
#include <gmock/gmock.h>

#include <array>

#include "ostrium/img/Image.h"
#include "testkit/Matchers.h"

namespace zembrit::img {
namespace {

TEST(Image, AViewKeepsItsMemoryAndItsSize) {
  std::array<unsigned char, 6> bytes{1, 2, 0, 3, 4, 0};
  GreyImage view(bytes.data(), 2, 2, 3);
  view.resize(2, 2);
  // Row 1 starts at byte 3 because the stride of 3 survives the resize. With a stride of 2 this
  // would read the padding byte 0.
  EXPECT_EQ(view(0, 1), 3);
  EXPECT_THAT([&] { view.resize(3, 2); },
              testkit::FailsWith("[img::Image::resize()] cannot resize externally allocated data"));
  EXPECT_EQ(GreyImage(view).data, bytes.data());
}

TEST(Image, AnOwnerKeepsItsPixelsWhileItsShapeStaysAndIsCopiedDeeply) {
  GreyImage image;
  image.resize(2, 2, 5);
  image(1, 1) = 9;
  image.resize(2, 2, 5);
  const GreyImage copy = image;
  image(1, 1) = 0;
  EXPECT_EQ(copy(1, 1), 9);
  EXPECT_EQ(copy.stride, 5);
}

TEST(Image, AnImpossibleSizeLeavesItEmpty) {
  for (const auto& [width, height] :
       {std::pair{-1, 1}, {1, -1}, {1 << 30, 1}, {1 << 15, 1 << 15}}) {
    RgbaImage image(2, 2);
    EXPECT_THROW(image.resize(width, height), std::runtime_error);
    EXPECT_TRUE(image.empty() && !image.data);
  }
}

}  // namespace
}  // namespace zembrit::img
