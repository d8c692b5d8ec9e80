#include <gmock/gmock.h>
#include <png.h>

#include "ostrium/img/io/PNGDecoder.h"
#include "testkit/Files.h"

namespace zembrit::img::io {
namespace {

using zembrit::io::MemoryPtrReader;
using Bytes = std::vector<unsigned char>;

struct Picture {
  int colourType;
  int bitDepth;
  Bytes row;
  int width = 2;
  int height = 1;            ///< The row is repeated.
  bool transparent = false;  ///< Makes palette entry 0, or grey 0, transparent.
  int interlace = PNG_INTERLACE_NONE;

  Bytes file() const {
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp writer, png_bytep data, std::size_t size) {
      std::copy_n(data, size, std::back_inserter(*static_cast<Bytes*>(png_get_io_ptr(writer))));
    };
    png_set_write_fn(png, &bytes, append, [](png_structp) {});
    png_set_IHDR(png, info, width, height, bitDepth, colourType, interlace, 0, 0);
    const png_color palette[] = {{1, 2, 3}, {4, 5, 6}};
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
    const png_byte alpha = 0;
    const png_color_16 grey{};
    if (transparent) png_set_tRNS(png, info, &alpha, 1, &grey);
    std::vector<png_bytep> rows(height, const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, 0, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
  }
};

/// As they come, or through the converter to RGBA. Empty on failure.
Bytes decoded(const Bytes& file, bool toRgba = false) {
  MemoryPtrReader reader(file.data(), static_cast<int>(file.size()));
  PNGDecoder decoder;
  const auto header = decoder.open(reader);
  if (!header) return {};
  const int stride = header->width * (toRgba ? 4 : header->channels);
  Bytes pixels(stride * header->height);
  bool failed = false;
  decoder.decode(pixels.data(), toRgba ? stride : kTightRows, header->channels, failed,
                 toRgba ? convertRowRGBToRGBA8888 : nullptr);
  return failed ? Bytes() : pixels;
}

TEST(PNGDecoder, ExpandsEveryColourTypeToBytes) {
  const struct {
    Picture picture;
    Bytes plain;
    Bytes rgba;
  } cases[] = {
      {{PNG_COLOR_TYPE_GRAY, 2, {0b01'11'0000}}, {85, 255}, {85, 85, 85, 255, 255, 255, 255, 255}},
      {{PNG_COLOR_TYPE_GRAY, 8, {0, 9}, 2, 1, true}, {0, 0, 9, 255}, {0, 0, 0, 255, 9, 9, 9, 255}},
      {{PNG_COLOR_TYPE_GRAY, 16, {0x01, 0xFF}, 1}, {2}, {2, 2, 2, 255}},
      {{PNG_COLOR_TYPE_PALETTE, 8, {1, 0}}, {4, 5, 6, 1, 2, 3}, {4, 5, 6, 255, 1, 2, 3, 255}},
      {{PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, 2, 1, true},
       {4, 5, 6, 255, 1, 2, 3, 0},
       {4, 5, 6, 255, 1, 2, 3, 255}},
      {{PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}, 1, 2, false, PNG_INTERLACE_ADAM7},
       {1, 2, 3, 1, 2, 3},
       {}},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(decoded(each.picture.file()), each.plain);
    EXPECT_EQ(decoded(each.picture.file(), true), each.rgba);
  }
}

TEST(PNGDecoder, CropsAFileWithAlphaStrippedAndDepthKept) {
  const testkit::TempFolder folder;
  const Picture picture{PNG_COLOR_TYPE_GRAY_ALPHA, 16, {1, 2, 3, 4, 5, 6, 7, 8}, 2, 2};
  const auto crop = [&](int x, RowConverter converter) {
    zembrit::io::FileReader file(folder.write("a.png", picture.file()));
    PNGDecoder decoder;
    bool failed = false;
    decoder.setSource(file, failed);
    EXPECT_TRUE(decoder.checkSignature(file));
    int width = -1, height = -1, bitDepth = -1;
    unsigned channels = 0;
    decoder.readInfo(true, false, width, height, bitDepth, channels, failed);
    EXPECT_EQ(std::tuple(width, height, bitDepth, channels), std::tuple(2, 2, 16, 1u));
    Bytes pixels(4, 99);
    decoder.decodeCrop(pixels.data(), kTightRows, 1, x, 1, 1, 2, failed, converter);
    return failed ? Bytes() : pixels;
  };
  EXPECT_EQ(crop(1, nullptr), (Bytes{5, 6, 99, 99}));
  EXPECT_EQ(crop(2, nullptr), Bytes());
  EXPECT_EQ(crop(1, convertRowRGBToRGB565), Bytes());
}

TEST(PNGDecoder, EveryTruncationAndDamagedByteFails) {
  const Bytes whole = Picture{PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, 2, 3}.file();
  for (int i = 0; i < std::ssize(whole); ++i) {
    Bytes damaged = whole;
    damaged[i] ^= 0x40;
    for (const bool toRgba : {false, true}) {
      EXPECT_EQ(decoded({whole.begin(), whole.begin() + i}, toRgba), Bytes()) << i;
      EXPECT_EQ(decoded(damaged, toRgba), Bytes()) << i;
    }
  }
}

TEST(PNGDecoder, ASizeThatTheFileCannotFillIsRefusedBeforeAnythingIsAllocated) {
  const Bytes file = Picture{PNG_COLOR_TYPE_GRAY, 1, Bytes(500), 4000, 4000}.file();
  MemoryPtrReader whole(file.data(), static_cast<int>(file.size()));
  EXPECT_TRUE(PNGDecoder().open(whole));
  MemoryPtrReader beginning(file.data(), 100);
  EXPECT_FALSE(PNGDecoder().open(beginning));
}

}  // namespace
}  // namespace zembrit::img::io
