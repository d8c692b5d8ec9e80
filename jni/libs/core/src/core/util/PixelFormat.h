#pragma once

#include <cstdint>

namespace core::util {

/// Layouts of pixels in memory. The 16-bit formats are little-endian words with red on top. The X
/// formats are bytes whose meaning is their user's.
enum class PixelFormat : std::int32_t {
  None = -1,
  RGBA8888,
  RGB888,
  RGB565,
  RGBA4444,
  A8,
  LA88,
  YUV420SemiPlanar,
  YUV422Planar,
  YUV422,
  YUV444,
  BGRA8888,
  X8,
  X8X8,
  X8X8X8,
  X8X8X8X8,
};

/// 0 for the planar formats and for what is no format.
unsigned bytesPerPixel(PixelFormat format);

/// The size of a whole image, planar ones too. 0 when it is too large for a buffer.
unsigned imageByteSize(unsigned width, unsigned height, PixelFormat format);

/// The 16-bit counterpart of a wide colour format; any other format itself.
PixelFormat to16BitFormat(PixelFormat format);

bool isYUV(PixelFormat format);
bool isPlanar(PixelFormat format);
/// RGBA8888, RGB888 and RGB565 only.
bool isRGB(PixelFormat format);
bool isBGRA(PixelFormat format);

/// The smallest power of two that is at least n. 0 for 0, and where none fits.
unsigned nextPowerOfTwo(unsigned n);

}  // namespace core::util
