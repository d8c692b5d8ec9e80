/*
 * Tests how patches of an image become bit masks, a mean and a bin index. Small painted images
 * have answers that can be worked out by hand, and on a photo the extraction must equal a plain
 * reimplementation bit for bit. The fixture goes through a table of 90 orientations, while a null
 * table makes the extraction use the exact angle. Further tests cover the rounding of
 * orientations, the scaled variant and the chroma masks.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "testkit/Images.h"
#include "trevik/feature/hip/HipDescriptor.h"

namespace zembrit::feature::hip {
namespace {

using testing::ElementsAre;

constexpr float kPi = std::numbers::pi_v<float>;
// One bit in each byte, and a byte is a row of the 8 x 8 grid. A column pattern times this repeats
// in all rows: 0x03 * kEveryRow is columns 0 and 1.
constexpr std::uint64_t kEveryRow = 0x0101010101010101;

template <typename Shade>
img::GreyImage paint(int size, Shade shade) {
  img::GreyImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) image(x, y) = static_cast<unsigned char>(shade(x, y));
  }
  return image;
}

struct Description {
  BinMasks masks{};
  float mean = -1;
  int binIndex = 0;

  // Compares the mean exactly, without a tolerance.
  bool operator==(const Description&) const = default;
};

class Hip : public testing::Test {
 protected:
  Description describe(const img::GreyImage& image, float x, float y, float orientation) const {
    Description d;
    // Must run before computeBinIndex, which compares its probes with the mean found here.
    extractLuminanceDescriptor(image, x, y, orientation, &table_, d.masks, &d.mean);
    d.binIndex = computeBinIndex(image, x, y, orientation, table_, d.mean);
    return d;
  }

  const RotatedPatternTable table_{90};
  const img::GreyImage ramp_ = paint(32, [](int x, int) { return 4 * x; });
};

/// The descriptor by its definition, one sample at a time.
Description describePlainly(const img::GreyImage& image, float x, float y, float angle) {
  // Turns the offset by the angle and interpolates between four pixels. The cast to int rounds
  // down only for coordinates that are not negative, so the patch must lie inside the image.
  const auto valueAt = [&](float dx, float dy) {
    const float u = x + (dx * std::cos(angle) - dy * std::sin(angle));
    const float v = y + (dx * std::sin(angle) + dy * std::cos(angle));
    const int x0 = int(u), y0 = int(v);
    const float fx = u - x0, fy = v - y0;
    const float p00 = image(x0, y0), p10 = image(x0 + 1, y0);
    const float p01 = image(x0, y0 + 1), p11 = image(x0 + 1, y0 + 1);
    // The grouping of the terms decides the rounding, and the photo test compares to the last bit.
    return p00 + (p10 - p00) * fx + ((p01 - p00) + (p00 - p01 + p11 - p10) * fx) * fy;
  };
  float values[64], sum = 0, squares = 0;
  for (int i = 0; i < 64; ++i) {
    const int row = i / 8, column = i % 8;
    // The offsets are the odd numbers from -7 to 7, two pixels apart and centred on the position.
    values[i] = valueAt(2 * column - 7, 2 * row - 7);
    sum += values[i];
    squares += values[i] * values[i];
  }
  Description d{.mean = sum / 64};
  const float variance = squares / 64 - d.mean * d.mean;
  // 0.5714286 is 1 / 1.75, so 1.75 standard deviations to either side span the five bins. A value
  // at the mean gives 1 * 2.5 and falls into bin 2.
  const float gain = 1 / std::sqrt(variance) * 0.5714286F;
  for (int i = 0; i < 64; ++i) {
    // A flat patch has an infinite gain, so bin 0 is chosen without using it.
    const int bin = variance > 0 ? int(((values[i] - d.mean) * gain + 1) * 2.5F) : 0;
    d.masks[std::clamp(bin, 0, 4)] |= 1ULL << i;
  }
  // The centre gives the highest bit and the four corners the others. A probe equal to the mean
  // counts as 0.
  d.binIndex = 16 * (valueAt(0, 0) > d.mean) + 8 * (valueAt(-5, -5) > d.mean) +
               4 * (valueAt(5, -5) > d.mean) + 2 * (valueAt(-5, 5) > d.mean) +
               (valueAt(5, 5) > d.mean);
  return d;
}

// On the ramp the deviation is 4 * dx and the standard deviation 18.33. Column 1 has dx = -5 and
// gives (1 - 20 / 32.08) * 2.5 = 0.94, bin 0, while column 2 with dx = -3 gives 1.56, bin 1. The
// centre equals the mean of 64, so only the two right corners count: 4 + 1.
TEST_F(Hip, ARampFillsTheBinsColumnByColumn) {
  const BinMasks columns{0x03 * kEveryRow, 0x04 * kEveryRow, 0x18 * kEveryRow, 0x20 * kEveryRow,
                         0xC0 * kEveryRow};
  EXPECT_EQ(describe(ramp_, 16, 16, 0), (Description{columns, 64, 5}));

  // Turned by a quarter from +x towards +y, the grid's first rows lie on the bright side.
  Description turned;
  extractLuminanceDescriptor(ramp_, 16, 16, kPi / 2, nullptr, turned.masks, &turned.mean);
  EXPECT_THAT(turned.masks, ElementsAre(0xFFFF000000000000, 0x0000FF0000000000, 0x000000FFFF000000,
                                        0x0000000000FF0000, 0x000000000000FFFF));
}

TEST_F(Hip, FlatAndTwoTonePatches) {
  EXPECT_EQ(describe(testkit::filledImage<unsigned char>(32, 32, 77), 16.5, 16, 1),
            (Description{{~0ULL, 0, 0, 0, 0}, 77, 0}));
  // Both halves lie one standard deviation from the mean of 127.5, so they give (1 - 0.571) * 2.5
  // = 1.07 and 3.93, bins 1 and 3.
  const auto step = paint(32, [](int x, int) { return x < 16 ? 0 : 255; });
  EXPECT_EQ(describe(step, 16, 16, 0),
            (Description{{0, 0x0F * kEveryRow, 0, 0xF0 * kEveryRow, 0}, 127.5, 16 + 4 + 1}));
}

TEST_F(Hip, EqualsItsDefinitionToTheLastBitOnAPhoto) {
  const auto photo = testkit::loadGreyPhoto("astronaut.jpg");
  std::mt19937 random(3);
  for (int trial = 0; trial < 3000; ++trial) {
    // Moves in half pixels and ends at width - kPatchRadius - 1.5, which keeps the patch and its
    // right-hand neighbours in the image.
    const float x = kPatchRadius + random() % (2 * (photo.width - 2 * kPatchRadius - 1)) * 0.5F;
    const float y = kPatchRadius + random() % (2 * (photo.height - 2 * kPatchRadius - 1)) * 0.5F;
    const float binAngle = (trial % 90) * (0.017453294F * 4);
    // A bin is 0.0698 wide, so an offset of 0.03 stays within half a bin and the table must return
    // to binAngle. Trial 0 gives -0.03, which is clamped to bin 0.
    const float angle = binAngle + (trial % 3 - 1) * 0.03F;
    ASSERT_EQ(describe(photo, x, y, angle), describePlainly(photo, x, y, binAngle)) << trial;

    BinMasks exact{};
    float mean = 0;
    extractLuminanceDescriptor(photo, x, y, angle, nullptr, exact, &mean);
    ASSERT_EQ(exact, describePlainly(photo, x, y, angle).masks) << trial;
  }
}

TEST_F(Hip, OrientationsAreClampedToTheTableAndDoNotWrap) {
  // The edge between bins 0 and 1 is at 0.0349. Just below a full turn the nearest direction would
  // be bin 0, but the result stays at 89.
  const std::pair<float, int> cases[] = {{0, 0},  {0.034F, 0}, {0.036F, 1}, {2 * kPi - 0.01F, 89},
                                         {-3, 0}, {1e30F, 89}, {NAN, 0}};
  for (const auto& [orientation, bin] : cases) EXPECT_EQ(table_.binOf(orientation), bin);

  RotatedPatternTable coarse(90);
  // A second init replaces the 90 bins by quarter turns, so half a turn is bin 2. A quarter turn
  // maps an offset (dx, dy) to (-dy, dx), which takes a dy of -5 to a dx of 5.
  coarse.init(4);
  EXPECT_EQ(coarse.binOf(kPi), 2);
  EXPECT_NEAR(coarse.probeOffsets(1).dx[1], 5, 1e-5);
}

TEST_F(Hip, ScaleTwoSeesInAnEnlargementWhatScaleOneSeesInTheOriginal) {
  const auto photo = testkit::loadGreyPhoto("camera.jpg");
  const auto shade = [&](int x, int y) { return photo(230 + x, 150 + y); };
  const auto small = paint(32, shade);
  // Each pixel becomes a block of 2 x 2, so position 16 moves to 32.
  const auto large = paint(64, [&](int x, int y) { return shade(x / 2, y / 2); });
  const auto chroma = paint(32, [](int x, int y) { return x == 20 && y == 12 ? 160 : 0; });

  BinMasks masks{};
  float mean = 0;
  extractLuminanceDescriptorScaled(large, 32, 32, 0, 2, masks, &mean);
  EXPECT_EQ(masks, describe(small, 16, 16, 0).masks);

  // The bright chroma pixel is sample 3, at twice (2, -2).
  ColorFeature color;
  // The chroma images have half the size of the luminance image, so their centre is 16, 16. One
  // bright pixel in 16 samples gives a mean of 10 and a deviation of 38.7: the dark samples get
  // 2.13, bin 2, and the bright one is clamped to bin 4. The upper 16 bits repeat this for the
  // second chroma image.
  extractColorDescriptorScaled({large, chroma, chroma}, 32, 32, 0, 2, color.binMasks,
                               color.chromaMasks, &mean);
  EXPECT_EQ(color.binMasks, masks);
  EXPECT_THAT(color.chromaMasks, ElementsAre(0, 0, 0xFFF7FFF7, 0, 0x00080008));
}

TEST_F(Hip, ColourAddsBothChromaImagesAroundTheRoundedHalfPosition) {
  // Around (8, 8) the offsets -2, -1, 1, 2 deviate by -1.26, -0.63, 0.63, 1.26.
  const auto across = paint(16, [](int x, int) { return 10 * std::clamp(x, 6, 10); });
  const auto down = paint(16, [](int, int y) { return 10 * std::clamp(y, 6, 10); });
  for (const RotatedPatternTable* table : {&table_, static_cast<decltype(&table_)>(nullptr)}) {
    ColorFeature color;
    float mean = 0;
    // The halves of 15.5 and 17 are 7.75 and 8.5, and both must land on 8.
    extractColorDescriptor({ramp_, across, down}, 15.5, 17, 0, table, color.binMasks,
                           color.chromaMasks, &mean);
    EXPECT_EQ(mean, 62);
    EXPECT_EQ(color.binMasks, describe(ramp_, 15.5, 17, 0).masks);
    EXPECT_THAT(color.chromaMasks, ElementsAre(0x000F1111, 0x00F02222, 0, 0x0F004444, 0xF0008888));

    // Cleared so that masks from the first call cannot pass for results of the second. Half a turn
    // swaps bin 0 with 4 and bin 1 with 3.
    color = {};
    extractColorDescriptor({ramp_, across, down}, 15.5, 17, kPi, table, color.binMasks,
                           color.chromaMasks, &mean);
    EXPECT_THAT(color.chromaMasks, ElementsAre(0xF0008888, 0x0F004444, 0, 0x00F02222, 0x000F1111));
  }
}

}  // namespace
}  // namespace zembrit::feature::hip
