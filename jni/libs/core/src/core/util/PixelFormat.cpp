/*
 * Answers questions about pixel formats and sizes by table and arithmetic, without any state. The
 * planar formats have no whole number of bytes per pixel in the table, so imageByteSize works out
 * their sizes itself.
 */
#include "core/util/PixelFormat.h"

#include <bit>

#include "ostrium/util/CheckedSize.h"

namespace core::util {

using enum PixelFormat;

unsigned bytesPerPixel(PixelFormat format) {
  switch (format) {
    case A8:
    case X8:
      return 1;
    case RGB565:
    case RGBA4444:
    case LA88:
    case YUV422:
    case X8X8:
      return 2;
    case RGB888:
    case YUV444:
    case X8X8X8:
      return 3;
    case RGBA8888:
    case BGRA8888:
    case X8X8X8X8:
      return 4;
    default:
      return 0;
  }
}

unsigned imageByteSize(unsigned width, unsigned height, PixelFormat format) {
  using zembrit::util::checkedSize;
  const std::uint64_t pixels = checkedSize(width, height).value_or(0);
  // Both factors fit in 64 bits without overflow; the last checkedSize decides whether the product
  // is small enough. A failed width * height has become 0 and stays 0.
  std::uint64_t bytes = pixels * bytesPerPixel(format);
  // A full plane and half as much again: 640 x 480 gives 307200 + 153600 = 460800 bytes.
  if (format == YUV420SemiPlanar) bytes = pixels + pixels / 2;
  if (format == YUV422Planar) bytes = pixels * 2;
  return static_cast<unsigned>(checkedSize(bytes).value_or(0));
}

PixelFormat to16BitFormat(PixelFormat format) {
  // BGRA8888 has no counterpart with its own channel order, so converting its pixels also means
  // swapping red and blue.
  if (format == RGBA8888 || format == BGRA8888) return RGBA4444;
  return format == RGB888 ? RGB565 : format;
}

bool isYUV(PixelFormat format) {
  return isPlanar(format) || format == YUV422 || format == YUV444;
}

bool isPlanar(PixelFormat format) {
  return format == YUV420SemiPlanar || format == YUV422Planar;
}

bool isRGB(PixelFormat format) {
  return format == RGBA8888 || format == RGB888 || format == RGB565;
}

bool isBGRA(PixelFormat format) {
  return format == BGRA8888;
}

unsigned nextPowerOfTwo(unsigned n) {
  constexpr unsigned kLargest = 1u << 31;
  // Both ends are caught beforehand: std::bit_ceil gives 1 for 0 and is undefined where the result
  // does not fit. So 5 gives 8, 8 stays 8, and anything above 2^31 gives 0.
  return n == 0 || n > kLargest ? 0 : std::bit_ceil(n);
}

}  // namespace core::util
