/*
 * Loads a picture by trying one decoder and then the other, and turns grey, RGB or alpha rows into
 * one RGB image. Decoded bytes first land in a plain sample buffer and then pass through an opaque
 * RGBA picture. A decoder that fails at the header or in the rows yields nothing.
 */
#include "ostrium/img/io/PictureFile.h"

#include "ostrium/img/Convert.h"
#include "ostrium/img/io/JPEGDecoder.h"
#include "ostrium/img/io/PNGDecoder.h"

namespace zembrit::img::io {
namespace {

template <typename Decoder>
std::optional<RgbImage> readWith(const std::string& path) {
  zembrit::io::FileReader file(path);
  Decoder decoder;
  const std::optional<PictureHeader> header = decoder.open(file);
  if (!header) return std::nullopt;

  // An interlaced PNG cannot be converted while it is decoded.
  GreyImage samples(header->width * header->channels, header->height);
  // The buffer counts samples, not pixels: an RGB picture 100 pixels wide has rows of 300.
  bool failed = false;
  if constexpr (std::is_same_v<Decoder, PNGDecoder>) {
    decoder.decode(samples.data, samples.stride, header->channels, failed);
  } else {
    decoder.decode(samples.data, samples.stride, failed);
  }
  if (failed) return std::nullopt;

  RgbaImage picture(header->width, header->height);
  for (int y = 0; y < picture.height; ++y) {
    convertRowRGBToRGBA8888(samples.row(y), header->channels, picture.width, picture.row(y));
  }
  return convertRGBAToRGB(picture);
}

}  // namespace

std::optional<RgbImage> readPictureFile(const std::string& path) {
  auto picture = readWith<JPEGDecoder>(path);
  // The second attempt opens the path with a reader of its own and so does not depend on where the
  // first one stopped.
  return picture ? std::move(picture) : readWith<PNGDecoder>(path);
}

}  // namespace zembrit::img::io
