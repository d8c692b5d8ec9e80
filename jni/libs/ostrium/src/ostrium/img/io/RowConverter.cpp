/*
 * Expands rows of one to four bytes per pixel into RGBA8888 or RGB565. Each public converter
 * supplies just a function that packs three colour bytes. The shared code picks a loop for the
 * component count and takes the output pixel type from that function's result.
 */
#include "ostrium/img/io/RowConverter.h"

#include "ostrium/img/Rgb565.h"

namespace zembrit::img::io {
namespace {

template <int Components, typename Pixel, typename MakePixel>
void convertPixels(const unsigned char* __restrict in, int width, Pixel* out, MakePixel makePixel) {
  // With one or two components the step is 0, so the grey byte in[0] serves as red, green and
  // blue. With three or four it is 1, which reads in[0], in[1] and in[2] and passes over alpha.
  constexpr int kChannelStep = Components >= 3 ? 1 : 0;
  for (int x = 0; x < width; ++x, in += Components) {
    out[x] = makePixel(in[0], in[kChannelStep], in[2 * kChannelStep]);
  }
}

template <typename MakePixel>
void convertRow(const unsigned char* source, int components, int width, void* destination,
                MakePixel makePixel) {
  auto* out = static_cast<decltype(makePixel(0, 0, 0))*>(destination);
  // A count outside 1 to 4 matches no branch and leaves the destination unwritten.
  if (components == 1) convertPixels<1>(source, width, out, makePixel);
  if (components == 2) convertPixels<2>(source, width, out, makePixel);
  if (components == 3) convertPixels<3>(source, width, out, makePixel);
  if (components == 4) convertPixels<4>(source, width, out, makePixel);
}

}  // namespace

void convertRowRGBToRGBA8888(const unsigned char* source, int components, int width,
                             void* destination) {
  convertRow(source, components, width, destination,
             [](unsigned char r, unsigned char g, unsigned char b) {
               return Quadruple<unsigned char>{r, g, b, kOpaque};
             });
}

void convertRowRGBToRGB565(const unsigned char* source, int components, int width,
                           void* destination) {
  convertRow(source, components, width, destination,
             [](unsigned char r, unsigned char g, unsigned char b) { return packRgb565(r, g, b); });
}

}  // namespace zembrit::img::io
