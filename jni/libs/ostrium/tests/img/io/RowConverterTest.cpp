#include <gmock/gmock.h>

#include <cstdint>

#include "ostrium/img/io/RowConverter.h"

namespace zembrit::img::io {
namespace {

using Bytes = std::vector<unsigned char>;
using Words = std::vector<std::uint16_t>;

TEST(RowConverter, TakesEveryComponentCountAndMakesEveryPixelOpaque) {
  const struct {
    int components;
    Bytes row;  ///< Two pixels.
    Bytes rgba;
    Words rgb565;
  } cases[] = {
      {1, {10, 255}, {10, 10, 10, 255, 255, 255, 255, 255}, {0x0841, 0xFFFF}},
      {2, {10, 0, 255, 7}, {10, 10, 10, 255, 255, 255, 255, 255}, {0x0841, 0xFFFF}},
      {3, {10, 20, 30, 7, 3, 7}, {10, 20, 30, 255, 7, 3, 7, 255}, {0x08A3, 0x0000}},
      {4,
       {10, 20, 30, 0, 255, 255, 255, 9},
       {10, 20, 30, 255, 255, 255, 255, 255},
       {0x08A3, 0xFFFF}},
  };
  for (const auto& [components, row, rgba, rgb565] : cases) {
    SCOPED_TRACE(components);
    Bytes toRgba(8, 99);
    Words toRgb565(2, 99);
    convertRowRGBToRGBA8888(row.data(), components, 2, toRgba.data());
    convertRowRGBToRGB565(row.data(), components, 2, toRgb565.data());
    EXPECT_EQ(toRgba, rgba);
    EXPECT_EQ(toRgb565, rgb565);

    convertRowRGBToRGBA8888(row.data(), components, 0, toRgba.data());
    convertRowRGBToRGB565(row.data(), components, -1, toRgb565.data());
    EXPECT_EQ(toRgba, rgba);
    EXPECT_EQ(toRgb565, rgb565);
  }
}

}  // namespace
}  // namespace zembrit::img::io
