/*
 * Examines the alpha of an image and scales images to sides that are powers of two. The
 * examination reads each pixel as one number and masks out its alpha. The scaling works on the
 * bytes directly, except for packed 16-bit formats, which pass through a copy with a byte for each
 * channel. The source image is left unchanged.
 */
#include "core/rendering/opengl/TexturePixels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ostrium/img/Resize.h"

namespace core::rendering::opengl {
namespace {

namespace img = zembrit::img;
using util::ImageData;
using util::PixelFormat;

// Counted in the format's own steps, so in RGBA4444 the alphas 0, 1 and 2 of 15 fall below it.
constexpr unsigned kLeastVisibleAlpha = 3;

std::size_t pixelCount(const ImageData& image) {
  return static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

/// The pixel at an index, as a little-endian number. The data need not be aligned.
template <typename Word>
Word wordAt(const ImageData& image, std::size_t index) {
  Word word;
  std::memcpy(&word, image.data + index * sizeof word, sizeof word);
  return word;
}

/// The bits of a channel within a pixel.
struct Field {
  unsigned shift;
  unsigned max;
};

template <typename Word, Field alpha>
AlphaContent findHoles(const ImageData& image) {
  // Within a block there is no early exit, which lets the compiler use vector instructions.
  constexpr std::size_t kBlock = 4096;
  // For an alpha in the top byte of 32 bits this is 0xFF000000. Masked pixels sort in the order of
  // their alphas, so the least one needs shifting only once a block: 0x02000000 becomes 2 and
  // counts as a hole.
  constexpr Word kMask = alpha.max << alpha.shift;
  const std::size_t count = pixelCount(image);
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t end = std::min(count, start + kBlock);
    Word least = kMask;
    for (std::size_t i = start; i < end; ++i) {
      least = std::min<Word>(least, wordAt<Word>(image, i) & kMask);
    }
    if (unsigned{least} >> alpha.shift < kLeastVisibleAlpha) return AlphaContent::WithHoles;
  }
  return AlphaContent::Present;
}

// Compares the distances to the power above and to its half. With 128 above, 80 is 16 from 64 and
// 48 from 128 and gives 64, while 96 is 32 from both and gives 128.
int nearestPowerOfTwo(int side) {
  const auto above = static_cast<std::int64_t>(util::nextPowerOfTwo(side));
  return static_cast<int>(side - above / 2 >= above - side ? above : above / 2);
}

template <typename Pixel>
img::Image<Pixel> viewOf(const ImageData& image) {
  return {image.data, image.width, image.height, image.width * static_cast<int>(sizeof(Pixel))};
}

// The target must have its final size and format beforehand, because the result is set up over its
// memory.
template <typename Pixel>
void resizeBytes(const ImageData& source, ImageData& target) {
  img::Image<Pixel> result = viewOf<Pixel>(target);
  img::resize(viewOf<Pixel>(source), target.width, target.height, result, true);
}

/// The channels of a 16-bit pixel straddle its bytes, so they are spread over a byte each
/// meanwhile.
template <std::size_t N>
void resizePacked(const ImageData& source, ImageData& target, const std::array<Field, N>& fields) {
  using Spread = img::Channels<unsigned char, N>;
  img::Image<Spread> spread(source.width, source.height), result;
  // One index runs from row 0 through the whole image, so this relies on rows that follow each
  // other without gaps.
  for (std::size_t i = 0; i < pixelCount(source); ++i) {
    const unsigned word = wordAt<std::uint16_t>(source, i);
    for (std::size_t c = 0; c < N; ++c) {
      // Scales the channel to 0 to 255, rounding down: a 5-bit 16 becomes 16 * 255 / 31 = 131.
      spread.row(0)[i][c] = (word >> fields[c].shift & fields[c].max) * 255 / fields[c].max;
    }
  }
  img::resize(spread, target.width, target.height, result, true);
  for (std::size_t i = 0; i < pixelCount(target); ++i) {
    std::uint16_t word = 0;
    for (std::size_t c = 0; c < N; ++c) {
      // Adding 127 rounds to the nearest step, which makes up for the rounding down above: (131 *
      // 31 + 127) / 255 is 16 again.
      word |= (result.row(0)[i][c] * fields[c].max + 127) / 255 << fields[c].shift;
    }
    std::memcpy(target.data + i * sizeof word, &word, sizeof word);
  }
}

// The packed formats must be caught before the switch. They also have two bytes a pixel, and would
// be scaled there as two separate byte channels, mixing bits of neighbouring colours.
void resizePixels(const ImageData& source, ImageData& target) {
  if (source.format == PixelFormat::RGB565) {
    return resizePacked<3>(source, target, {{{11, 31}, {5, 63}, {0, 31}}});
  }
  if (source.format == PixelFormat::RGBA4444) {
    return resizePacked<4>(source, target, {{{12, 15}, {8, 15}, {4, 15}, {0, 15}}});
  }
  switch (util::bytesPerPixel(source.format)) {
    case 1:
      return resizeBytes<unsigned char>(source, target);
    case 2:
      return resizeBytes<img::Pair<unsigned char>>(source, target);
    case 3:
      return resizeBytes<img::Triple<unsigned char>>(source, target);
    case 4:
      return resizeBytes<img::Quadruple<unsigned char>>(source, target);
  }
}

}  // namespace

// Each Field says where alpha lies once the pixel is read as a little-endian number: the last byte
// of RGBA8888 and LA88 is the highest, while RGBA4444 has its alpha in the lowest four bits.
AlphaContent analyzeAlpha(const ImageData& image) {
  switch (image.format) {
    case PixelFormat::RGBA8888:
    case PixelFormat::BGRA8888:
      return findHoles<std::uint32_t, Field{24, 255}>(image);
    case PixelFormat::LA88:
      return findHoles<std::uint16_t, Field{8, 255}>(image);
    case PixelFormat::RGBA4444:
      return findHoles<std::uint16_t, Field{0, 15}>(image);
    case PixelFormat::A8:
      return findHoles<std::uint8_t, Field{0, 255}>(image);
    default:
      return AlphaContent::None;
  }
}

std::optional<ImageData> resizedToPowersOfTwo(const ImageData& image) {
  const int width = nearestPowerOfTwo(image.width);
  const int height = nearestPowerOfTwo(image.height);
  if (width == image.width && height == image.height) return std::nullopt;
  ImageData resized;
  resized.resize(width, height, image.format);
  resizePixels(image, resized);
  return resized;
}

}  // namespace core::rendering::opengl
