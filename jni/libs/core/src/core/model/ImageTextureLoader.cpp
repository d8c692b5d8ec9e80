/*
 * Turns encoded picture data into textures by trying one codec after another on the same reader.
 * The path and memory entry points wrap their source in a reader and pass it to loadImageTexture,
 * which asks for a still picture first and opens the data as a playing GIF only when that fails.
 * The attempts share nothing but the reader, so its position must be back at the start before each
 * of them.
 */
#include "core/model/ImageTextureLoader.h"

#include "core/model/GifTexture.h"
#include "ostrium/img/io/GIFReader.h"
#include "ostrium/img/io/JPEGDecoder.h"
#include "ostrium/img/io/PNGDecoder.h"

namespace core::model {
namespace {

namespace codec = zembrit::img::io;
using util::ImageData;
using util::PixelFormat;
using zembrit::io::FileReader;
using zembrit::io::MemoryPtrReader;

constexpr int kRgbaChannels = 4;

// The product is taken in 64 bits: a header of 65536 by 65536 gives 4294967296 pixels, where 32
// bits would wrap to 0. It is compared with the limit before the image is resized, and a side of
// zero is refused too.
bool allocate(ImageData& image, const codec::PictureHeader& header, std::int64_t maxPixels) {
  constexpr PixelFormat kFormats[] = {PixelFormat::X8, PixelFormat::LA88, PixelFormat::RGB888,
                                      PixelFormat::RGBA8888};
  const std::int64_t pixels = std::int64_t{header.width} * header.height;
  if (pixels <= 0 || pixels > maxPixels) return false;
  // The channel count picks the format by its place in the table: 1 gives X8 and 3 gives RGB888,
  // so it has to lie between 1 and 4.
  image.resize(header.width, header.height, kFormats[header.channels - 1]);
  return true;
}

template <typename Reader>
bool decodePng(Reader& reader, ImageData& image, std::int64_t maxPixels) {
  codec::PNGDecoder decoder;
  const auto header = decoder.open(reader);
  bool failed = !header || !allocate(image, *header, maxPixels);
  if (!failed) decoder.decode(image.data, codec::kTightRows, header->channels, failed);
  return !failed;
}

template <typename Reader>
bool decodeJpeg(Reader& reader, ImageData& image, std::int64_t maxPixels) {
  codec::JPEGDecoder decoder;
  const auto header = decoder.open(reader);
  bool failed = !header || !allocate(image, *header, maxPixels);
  if (!failed) decoder.decode(image.data, codec::kTightRows, failed);
  return !failed;
}

template <typename Reader>
bool decodeOneFrameGif(Reader& reader, ImageData& image, std::int64_t maxPixels) {
  codec::GIFReader<Reader> gif(&reader);
  // A GIF of several frames is turned down here, which leaves it for loadImageTexture to play. The
  // order matters: the frame is extracted only once allocate has sized the buffer for four
  // channels.
  return gif.frameCount() == 1 &&
         allocate(image, {gif.width(), gif.height(), kRgbaChannels}, maxPixels) &&
         gif.extractNextFrame(image.data, kRgbaChannels, gif.kTightStride).ok;
}

}  // namespace

template <typename Reader>
bool decodeStillImage(Reader& reader, ImageData& image, std::int64_t maxPixels) {
  for (const auto decode : {decodePng<Reader>, decodeJpeg<Reader>, decodeOneFrameGif<Reader>}) {
    if (decode(reader, image, maxPixels)) return true;
    // This also runs after the last decoder has failed, because loadImageTexture then reads the
    // same data again as an animation.
    reader.rewind();
  }
  return false;
}

template <typename Reader>
std::shared_ptr<TextureBase> loadImageTexture(Reader& reader, bool repeatS, bool repeatT) {
  if (!reader.isValid()) return nullptr;
  auto image = std::make_shared<ImageData>();
  if (decodeStillImage(reader, *image)) {
    return std::make_shared<Texture>(std::move(image), repeatS, repeatT);
  }

  auto gif = std::make_unique<codec::GIFReader<Reader>>(&reader);
  if (!gif->usable()) return nullptr;
  auto texture = std::make_shared<GifTexture>(std::move(gif));
  texture->repeatS_ = repeatS;
  texture->repeatT_ = repeatT;
  return texture;
}

// The templates are defined in this file and not in the header, so a further reader type needs its
// own instantiations here, or its callers will not link.
template bool decodeStillImage(FileReader&, ImageData&, std::int64_t);
template bool decodeStillImage(MemoryPtrReader&, ImageData&, std::int64_t);
template std::shared_ptr<TextureBase> loadImageTexture(FileReader&, bool, bool);
template std::shared_ptr<TextureBase> loadImageTexture(MemoryPtrReader&, bool, bool);

std::shared_ptr<TextureBase> loadImageTextureFromPath(const std::string& path, bool repeatS,
                                                      bool repeatT) {
  FileReader reader(path);
  return loadImageTexture(reader, repeatS, repeatT);
}

std::shared_ptr<TextureBase> loadImageTextureFromMemory(const std::uint8_t* data, int size,
                                                        bool repeatS, bool repeatT) {
  // An empty or negative size ends here, before a reader is built on the data.
  if (size <= 0) return nullptr;
  MemoryPtrReader reader(data, size);
  return loadImageTexture(reader, repeatS, repeatT);
}

}  // namespace core::model
