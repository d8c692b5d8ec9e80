/*
 * Runs one input through the JPEG, PNG and GIF decoders and then through the loader for still
 * images. The helpers take the reader by value, so each decoder starts at the beginning of the
 * same bytes. Crop and pixel format are derived from the input's size, which makes a run
 * repeatable from the input alone.
 */
#include <vector>

#include "Fuzzer.h"
#include "core/model/ImageTextureLoader.h"
#include "ostrium/img/io/GIFReader.h"
#include "ostrium/img/io/JPEGDecoder.h"
#include "ostrium/img/io/PNGDecoder.h"

namespace {

using namespace zembrit::img::io;
using zembrit::io::MemoryPtrReader;

// A few bytes can be a valid picture of any size. Larger ones only cost time.
constexpr std::int64_t kMaxPixels = 1 << 16;

bool isSmall(int width, int height) {
  // Widens before multiplying, as 65536 * 65536 does not fit an int.
  return std::int64_t{width} * height <= kMaxPixels;
}

// As into a bitmap: converted rows, of a rectangle that may leave the picture.
template <typename Decoder, typename Crop>
void decodeCropped(MemoryPtrReader reader, Crop crop) {
  Decoder decoder;
  const auto header = decoder.open(reader);
  if (!header || !isSmall(header->width, header->height)) return;
  // With 11 bytes and a picture 4 wide, x is 2, y is 1 and the width 1 + 11 % 4 = 4, so the crop
  // passes both the right and the bottom edge.
  const int x = reader.size % 3, y = reader.size % 5;
  const int width = 1 + reader.size % header->width, height = header->height;
  const bool rgb565 = reader.size % 2 != 0;
  const int stride = width * (rgb565 ? 2 : 4);
  // Has no spare bytes, so that a sanitizer can notice a write past the last row.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * height);
  bool failed = false;
  crop(decoder, header->channels, pixels.data(), stride, x, y, width, height, failed,
       rgb565 ? convertRowRGBToRGB565 : convertRowRGBToRGBA8888);
}

void playTwice(MemoryPtrReader reader) {
  GIFReader gif(&reader);
  if (!gif.usable() || !isSmall(gif.width(), gif.height())) return;
  std::vector<unsigned char> canvas(gif.rgbaFrameSizeBytes());
  // Goes on past the last frame, to cover the return to the first.
  for (int i = 0; i < 2 * gif.frameCount(); ++i) {
    gif.extractNextFrame(canvas.data(), 3 + i % 2, gif.kTightStride);
  }
}

}  // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryPtrReader reader(data, static_cast<int>(size));
  decodeCropped<JPEGDecoder>(reader,
                             [](auto& jpeg, int, auto&&... rest) { jpeg.decodeCrop(rest...); });
  decodeCropped<PNGDecoder>(reader,
                            [](auto& png, int channels, auto pixels, int stride, auto&&... rest) {
                              png.decodeCrop(pixels, stride, channels, rest...);
                            });
  playTwice(reader);
  core::util::ImageData image;
  core::model::decodeStillImage(reader, image, kMaxPixels);
  return 0;
}
