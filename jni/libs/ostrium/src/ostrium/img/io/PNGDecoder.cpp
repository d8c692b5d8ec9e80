/*
 * Decodes a PNG with libpng, either straight into the destination or through a one-row buffer when
 * the picture is cropped or converted. A source is set first, then readInfo() fixes the output
 * format, on which both ways of decoding depend. libpng's errors jump back into attempt(), which
 * sets `failed` and runs nothing once it is set.
 */
#include "ostrium/img/io/PNGDecoder.h"

#include <png.h>

#include <algorithm>
#include <cstdint>

#include "ostrium/img/io/FailurePoint.h"
#include "ostrium/img/io/RowSink.h"
#include "ostrium/util/CheckedSize.h"

namespace zembrit::img::io {
namespace {

void jumpToFailurePoint(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Given no function at all, libpng would print its warnings.
void ignoreWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep destination, std::size_t count) {
  auto* reader = static_cast<zembrit::io::MemoryPtrReader*>(png_get_io_ptr(png));
  if (!reader) png_error(png, "PNG io_ptr not set");
  // libpng has no notion of a short read: the callback delivers all the bytes or raises an error.
  if (std::cmp_not_equal(reader->read(destination, static_cast<int>(count)), count)) {
    png_error(png, "Read Error");
  }
}

// These calls only register what to do; png_read_update_info() puts it into effect. A palette
// becomes RGB, and grey of 1, 2 or 4 bits becomes 8 bits.
void chooseTransformations(png_structp png, png_infop info, bool stripAlpha, bool scale16) {
  const int colourType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (stripAlpha && (colourType & PNG_COLOR_MASK_ALPHA)) png_set_strip_alpha(png);
  if (scale16 && bitDepth == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
}

}  // namespace

PNGDecoder::PNGDecoder(void* errorPointer)
    : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, errorPointer, jumpToFailurePoint,
                                  ignoreWarning)),
      info_(png_create_info_struct(png_)) {}

PNGDecoder::~PNGDecoder() {
  // The buffer came from libpng's allocator, so it goes back while `png_` still exists.
  png_free(png_, rowBuffer_);
  png_destroy_read_struct(&png_, &info_, nullptr);
}

template <typename Calls>
void PNGDecoder::attempt(bool& failed, const Calls& calls) {
  failed = failed || !isValid() || !survives(png_jmpbuf(png_), calls);
}

void PNGDecoder::setSource(zembrit::io::FileReader& reader, bool& failed) {
  failed |= !reader.isValid();
  attempt(failed, [&] { png_init_io(png_, reader.file); });
}

void PNGDecoder::setSource(zembrit::io::MemoryPtrReader& reader, bool& failed) {
  failed |= !reader.isValid();
  attempt(failed, [&] { png_set_read_fn(png_, &reader, readFromMemory); });
}

bool PNGDecoder::acceptSignature(const unsigned char* signature) {
  if (!isValid()) return false;
  // Tells libpng that the signature has already been taken from the source, so that it does not
  // look for it again.
  png_set_sig_bytes(png_, kSignatureBytes);
  return png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}

void PNGDecoder::readInfo(bool stripAlpha, bool scale16, int& width, int& height, int& bitDepth,
                          unsigned& channels, bool& failed) {
  attempt(failed, [&] {
    png_read_info(png_, info_);
    chooseTransformations(png_, info_, stripAlpha, scale16);
    // Gives 7 passes for an interlaced picture and 1 otherwise. It has to precede the update
    // below.
    passes_ = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
  });
  if (failed) return;
  // From here on the getters describe the transformed rows, not the file.
  header_.width = width = static_cast<int>(png_get_image_width(png_, info_));
  header_.height = height = static_cast<int>(png_get_image_height(png_, info_));
  channels = png_get_channels(png_, info_);
  header_.channels = static_cast<int>(channels);
  bitDepth = png_get_bit_depth(png_, info_);
  // RGB at 16 bits gives 3 * 16 / 8 = 6.
  bytesPerPixel_ = header_.channels * bitDepth / 8;
  failed = (bitDepth != 8 && bitDepth != 16) ||
           !util::checkedSize(width, height, std::max(bytesPerPixel_, 4));
}

void PNGDecoder::decode(unsigned char* destination, int stride, int channels, bool& failed,
                        RowConverter converter) {
  const auto [width, height, ownChannels] = header_;
  if (converter)
    return decodeCrop(destination, stride, channels, 0, 0, width, height, failed, converter);

  const RowSink sink{destination, stride, bytesPerPixel_, 0, 0, width, height, nullptr};
  failed |= channels != ownChannels;
  attempt(failed, [&] {
    // Each pass of an interlaced picture fills in further pixels of the same rows, so the rows
    // must persist between passes, as they do in the destination.
    for (int pass = 0; pass < passes_; ++pass) {
      for (int y = 0; y < sink.height; ++y) png_read_row(png_, sink.destinationOf(y), nullptr);
    }
    png_read_end(png_, nullptr);
  });
}

void PNGDecoder::decodeCrop(unsigned char* destination, int stride, int channels, int x, int y,
                            int width, int height, bool& failed, RowConverter converter) {
  const RowSink sink{destination, stride, bytesPerPixel_, x, y, width, height, converter};
  const bool interlaced = passes_ > 1;
  // A converter gets one byte per channel. RGB at 16 bits has 6 bytes for 3 channels and is
  // refused.
  const bool tooDeep = converter && bytesPerPixel_ != channels;
  // Interlaced pictures are refused because the single row buffer cannot keep a row until the next
  // pass.
  failed |= interlaced || tooDeep || channels != header_.channels || !sink.fits(header_.width);
  attempt(failed, [&] { readRowsThroughBuffer(sink); });
}

void PNGDecoder::readRowsThroughBuffer(const RowSink& sink) {
  // Held by the object rather than a local, so that the destructor still frees it after a jump out
  // of png_read_row().
  if (!rowBuffer_)
    rowBuffer_ = static_cast<png_bytep>(png_calloc(png_, png_get_rowbytes(png_, info_)));
  for (int y = 0; y < header_.height; ++y) {
    png_read_row(png_, rowBuffer_, nullptr);
    sink.take(y, rowBuffer_);
  }
  // Reads what follows the pixels, so a file that breaks off there fails too.
  png_read_end(png_, nullptr);
}

}  // namespace zembrit::img::io
