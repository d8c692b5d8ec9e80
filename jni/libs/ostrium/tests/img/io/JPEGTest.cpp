#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t.
#include <jpeglib.h>

#include "ostrium/img/io/JPEGDecoder.h"
#include "ostrium/img/io/JPEGEncoder.h"
#include "testkit/Files.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"

namespace zembrit::img::io {
namespace {

using namespace testkit;
using zembrit::io::MemoryPtrReader;
using Bytes = std::vector<unsigned char>;

template <typename T>
Bytes encoded(const Image<T>& image, int quality) {
  JPEGEncoder encoder;
  encoder.setMemoryDestination();
  bool failed = false;
  encoder.write(image.data, image.width, image.height, image.stride, sizeof(T), quality, failed);
  Bytes file;
  if (!failed) encoder.appendOutput(&file);
  return file;
}

/// Empty on failure.
template <typename T>
Image<T> decoded(const Bytes& file) {
  MemoryPtrReader reader(file.data(), static_cast<int>(file.size()));
  JPEGDecoder decoder;
  const auto header = decoder.open(reader);
  if (!header || header->channels != sizeof(T)) return {};
  Image<T> image(header->width, header->height);
  bool failed = false;
  decoder.decode(image.data, kTightRows, failed);
  return failed ? Image<T>() : image;
}

TEST(JPEG, GreyAndColourSurviveARoundTripAsWellAsTheQualityAllows) {
  const RgbImage photo = loadRgbPhoto("coffee.jpg");
  const RgbImage part(photo.data, 301, 203, photo.stride);
  const auto fidelity = [](const auto& image, const auto& original) {
    return cv::PSNR(asMat(image), asMat(original));
  };
  EXPECT_GT(fidelity(decoded<Triple<unsigned char>>(encoded(part, 95)), part), 35);
  const GreyImage grey = loadGreyPhoto("camera.jpg");
  EXPECT_GT(fidelity(decoded<unsigned char>(encoded(grey, 100)), grey), 50);
  EXPECT_LT(fidelity(decoded<unsigned char>(encoded(grey, 10)), grey), 32);
  EXPECT_THAT(encoded(GreyImage(), 90), testing::IsEmpty());
}

TEST(JPEG, ACropIsThatPartOfTheWholeAndMustHaveItsColumns) {
  const auto crop = [](int x, int y, int height, RgbImage& target) {
    zembrit::io::FileReader file(projectFile("assets/photos/coffee.jpg"));
    JPEGDecoder* decoder = nullptr;
    JPEGDecoder::create(decoder);
    bool failed = !decoder->open(file);
    decoder->decodeCrop(target.data, kTightRows, x, y, target.width, height, failed);
    JPEGDecoder::destroy(decoder);
    return !failed;
  };
  RgbImage part(30, 40);
  ASSERT_TRUE(crop(570, 20, 40, part));
  EXPECT_EQ(largestDifference(part, asMat(loadRgbPhoto("coffee.jpg"))({570, 20, 30, 40})), 0);
  EXPECT_FALSE(crop(571, 20, 40, part));
  EXPECT_FALSE(crop(-1, 20, 40, part));
  EXPECT_FALSE(crop(INT32_MAX, 20, 40, part));
  EXPECT_FALSE(crop(0, 20, INT32_MAX, part));
}

TEST(JPEG, ABrokenHeaderFailsButACutOffScanDoesNot) {
  const Bytes whole = encoded(loadGreyPhoto("camera.jpg"), 80);
  for (int size = 0; size < 300; ++size) {
    EXPECT_TRUE(decoded<unsigned char>({whole.begin(), whole.begin() + size}).empty()) << size;
  }
  EXPECT_EQ(decoded<unsigned char>({whole.begin(), whole.begin() + 5000}).height, 512);

  Bytes huge = whole;
  const Bytes frameMarker{0xFF, 0xC0};
  std::fill_n(std::ranges::search(huge, frameMarker).begin() + 5, 4, 0xF0);
  EXPECT_TRUE(decoded<unsigned char>(huge).empty());

  // 16448 x 16448 grey pixels would fit a buffer, but 5000 bytes cannot hold them.
  Bytes boastful(whole.begin(), whole.begin() + 5000);
  std::fill_n(std::ranges::search(boastful, frameMarker).begin() + 5, 4, 0x40);
  EXPECT_TRUE(decoded<unsigned char>(boastful).empty());
}

/// A picture of one plain colour, written by libjpeg itself with settings that JPEGEncoder does
/// not offer.
Bytes plainPicture(int width, int height, J_COLOR_SPACE space, int components, bool arithmetic) {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{};
  jpeg.err = jpeg_std_error(&errors);
  jpeg_create_compress(&jpeg);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &buffer, &size);
  jpeg.image_width = width;
  jpeg.image_height = height;
  jpeg.input_components = components;
  jpeg.in_color_space = space;
  jpeg_set_defaults(&jpeg);
  jpeg.arith_code = arithmetic;
  jpeg_start_compress(&jpeg, TRUE);
  Bytes pixels(width * components, 128);
  unsigned char* row = pixels.data();
  while (jpeg.next_scanline < jpeg.image_height) jpeg_write_scanlines(&jpeg, &row, 1);
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  Bytes file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

TEST(JPEG, CmykIsRefused) {
  const Bytes file = plainPicture(1, 1, JCS_CMYK, 4, false);
  MemoryPtrReader reader(file.data(), static_cast<int>(file.size()));
  EXPECT_FALSE(JPEGDecoder().open(reader));
}

TEST(JPEG, ArithmeticCodingMayPackAPlainPictureDenserThanHuffmanCan) {
  const Bytes file = plainPicture(2048, 2048, JCS_GRAYSCALE, 1, true);
  ASSERT_LT(file.size() * kMaxPixelsPerFileByte, 2048 * 2048);
  const GreyImage picture = decoded<unsigned char>(file);
  ASSERT_EQ(picture.height, 2048);
  EXPECT_THAT(bytesOf(picture), testing::Each(128));
}

}  // namespace
}  // namespace zembrit::img::io
