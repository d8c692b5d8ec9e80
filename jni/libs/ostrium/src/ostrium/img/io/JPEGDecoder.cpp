/*
 * Decodes a JPEG with libjpeg, one row at a time, into a RowSink that knows the wanted rectangle
 * and the converter. The source comes first, then the header, then one decode. Calls that libjpeg
 * may abandon go through State::attempt(), which turns its errors into `failed` and skips the work
 * once that is set.
 */
#include "ostrium/img/io/JPEGDecoder.h"

#include "ostrium/img/io/JPEGErrors.h"
#include "ostrium/img/io/RowSink.h"
#include "ostrium/util/CheckedSize.h"

namespace zembrit::img::io {
namespace {

bool isSupported(const jpeg_decompress_struct& jpeg) {
  // The size is checked at four bytes a pixel even for grey, which leaves room for a caller that
  // wants RGBA.
  return (jpeg.out_color_space == JCS_GRAYSCALE || jpeg.out_color_space == JCS_RGB) &&
         util::checkedSize(jpeg.image_width, jpeg.image_height, 4);
}

void readRows(jpeg_decompress_struct& jpeg, const RowSink& sink) {
  // This must come before the allocation, because it computes `output_width`.
  jpeg_start_decompress(&jpeg);
  // From libjpeg's own pool, which it also frees after an error.
  const JSAMPARRAY buffer =
      jpeg.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&jpeg), JPOOL_IMAGE,
                             jpeg.output_width * jpeg.output_components, 1);
  // Even a small crop reads down to the last row, as jpeg_finish_decompress() reports an error
  // while rows remain.
  while (jpeg.output_scanline < jpeg.output_height) {
    // Taken before the read, which advances `output_scanline`.
    const auto row = static_cast<int>(jpeg.output_scanline);
    jpeg_read_scanlines(&jpeg, buffer, 1);
    sink.take(row, buffer[0]);
  }
  jpeg_finish_decompress(&jpeg);
}

}  // namespace

struct JPEGDecoder::State {
  JPEGErrors errors;
  jpeg_decompress_struct jpeg{};
  bool creationFailed = false;

  template <typename Calls>
  void attempt(bool& failed, const Calls& calls) {
    failed |= creationFailed;
    if (!failed) errors.attempt(jpeg, failed, calls);
  }
};

JPEGDecoder::JPEGDecoder() : state_(std::make_unique<State>()) {
  // Set before creation, which may itself report an error.
  state_->jpeg.err = &state_->errors;
  state_->attempt(state_->creationFailed, [&] { jpeg_create_decompress(&state_->jpeg); });
}

JPEGDecoder::~JPEGDecoder() {
  jpeg_destroy_decompress(&state_->jpeg);
}

void JPEGDecoder::setSource(zembrit::io::FileReader& reader, bool& failed) {
  failed |= !reader.isValid();
  state_->attempt(failed, [&] { jpeg_stdio_src(&state_->jpeg, reader.file); });
}

void JPEGDecoder::setSource(zembrit::io::MemoryPtrReader& reader, bool& failed) {
  failed |= reader.eof();
  // libjpeg gets a copy of the cursor, so decoding does not advance the reader.
  state_->attempt(failed, [&] { jpeg_mem_src(&state_->jpeg, reader.cursor, reader.bytesLeft()); });
}

void JPEGDecoder::readHeader(int& width, int& height, int& components, bool& failed) {
  jpeg_decompress_struct& jpeg = state_->jpeg;
  failed |= jpeg.src == nullptr;
  state_->attempt(failed, [&] {
    failed = jpeg_read_header(&jpeg, TRUE) != JPEG_HEADER_OK || !isSupported(jpeg);
  });
  if (failed) return;
  width = static_cast<int>(jpeg.image_width);
  height = static_cast<int>(jpeg.image_height);
  // For the two accepted colour spaces this is also the number of components in the output: 1 or
  // 3.
  components = jpeg.num_components;
}

bool JPEGDecoder::isArithmeticCoded() const {
  return state_->jpeg.arith_code != FALSE;
}

void JPEGDecoder::decode(unsigned char* destination, int stride, bool& failed,
                         RowConverter converter) {
  decodeCrop(destination, stride, 0, 0, static_cast<int>(state_->jpeg.image_width),
             static_cast<int>(state_->jpeg.image_height), failed, converter);
}

void JPEGDecoder::decodeCrop(unsigned char* destination, int stride, int x, int y, int width,
                             int height, bool& failed, RowConverter converter) {
  jpeg_decompress_struct& jpeg = state_->jpeg;
  const RowSink sink{destination, stride, jpeg.num_components, x, y, width, height, converter};
  failed |= !sink.fits(jpeg.image_width);
  // Without a header libjpeg reports a bad state, which sets `failed`. So does a second decode,
  // since finishing the first resets the object.
  state_->attempt(failed, [&] { readRows(jpeg, sink); });
}

}  // namespace zembrit::img::io
