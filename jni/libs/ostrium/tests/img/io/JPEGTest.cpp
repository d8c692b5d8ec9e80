#include <gmock/gmock.h>

#include "ostrium/img/io/JPEGDecoder.h"
#include "ostrium/img/io/JPEGEncoder.h"
#include "ostrium/img/io/JPEGErrors.h"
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

TEST(JPEG, CmykIsRefused) {
  const TempFolder folder;
  std::FILE* file = std::fopen(folder.path("cmyk.jpg").c_str(), "wb");
  JPEGErrors errors;
  jpeg_compress_struct jpeg{};
  jpeg.err = &errors;
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, file);
  jpeg.image_width = jpeg.image_height = 1;
  jpeg.input_components = 4;
  jpeg.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  unsigned char pixel[4] = {};
  unsigned char* row = pixel;
  jpeg_write_scanlines(&jpeg, &row, 1);
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::fclose(file);

  zembrit::io::FileReader reader(folder.path("cmyk.jpg"));
  EXPECT_FALSE(JPEGDecoder().open(reader));
}

}  // namespace
}  // namespace zembrit::img::io
