#pragma once

namespace zembrit::img::io {

/// Turns one decoded row into the caller's pixel format. A source pixel has 1 to 4 bytes: grey,
/// grey and alpha, RGB, or RGBA.
using RowConverter = void (*)(const unsigned char* source, int components, int width,
                              void* destination);

/// Drops the source's alpha: every pixel comes out opaque.
void convertRowRGBToRGBA8888(const unsigned char* source, int components, int width,
                             void* destination);

void convertRowRGBToRGB565(const unsigned char* source, int components, int width,
                           void* destination);

}  // namespace zembrit::img::io
