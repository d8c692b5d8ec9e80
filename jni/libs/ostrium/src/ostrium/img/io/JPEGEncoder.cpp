/*
 * Compresses rows of pixels with libjpeg into a file or a growing memory block. Errors during
 * creation or in choosing a destination are kept in `setupFailed` and come out in write(), which
 * is the first call that can report them. appendOutput() then copies the memory block to the
 * caller.
 */
#include "ostrium/img/io/JPEGEncoder.h"

#include <cstdlib>

#include "ostrium/img/io/JPEGErrors.h"

namespace zembrit::img::io {
namespace {

J_COLOR_SPACE colourSpaceOf(int components) {
  if (components == 1) return JCS_GRAYSCALE;
  return components == 3 ? JCS_RGB : JCS_UNKNOWN;
}

}  // namespace

struct JPEGEncoder::State {
  JPEGErrors errors;
  jpeg_compress_struct jpeg{};
  bool setupFailed = false;
  unsigned char* memoryBuffer = nullptr;  ///< libjpeg allocates it, we free it.
  unsigned long memorySize = 0;

  template <typename Calls>
  void setUp(const Calls& calls) {
    if (!setupFailed) errors.attempt(jpeg, setupFailed, calls);
  }
};

JPEGEncoder::JPEGEncoder() : state_(std::make_unique<State>()) {
  state_->jpeg.err = &state_->errors;
  state_->setUp([&] { jpeg_create_compress(&state_->jpeg); });
}

JPEGEncoder::~JPEGEncoder() {
  std::free(state_->memoryBuffer);
  jpeg_destroy_compress(&state_->jpeg);
}

void JPEGEncoder::setDestination(std::FILE* file) {
  state_->setupFailed |= file == nullptr;
  state_->setUp([&] { jpeg_stdio_dest(&state_->jpeg, file); });
}

void JPEGEncoder::setMemoryDestination() {
  // The pointer is reset because jpeg_mem_dest() would write into an old block if it were given
  // one with its size.
  std::free(state_->memoryBuffer);
  state_->memoryBuffer = nullptr;
  state_->memorySize = 0;
  state_->setUp([&] { jpeg_mem_dest(&state_->jpeg, &state_->memoryBuffer, &state_->memorySize); });
}

void JPEGEncoder::write(const unsigned char* data, unsigned width, unsigned height, int stride,
                        int components, int quality, bool& failed) {
  jpeg_compress_struct& jpeg = state_->jpeg;
  failed |= state_->setupFailed || jpeg.dest == nullptr;
  if (failed) return;
  jpeg.image_width = width;
  jpeg.image_height = height;
  jpeg.input_components = components;
  jpeg.in_color_space = colourSpaceOf(components);
  state_->errors.attempt(jpeg, failed, [&] {
    // The defaults depend on the colour space set above, and they include a quality, so they must
    // come before jpeg_set_quality().
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < height) {
      // The cast keeps the product out of 32-bit unsigned arithmetic: with 64-bit pointers, row
      // 50000 at stride 100000 is 5000000000 bytes in. libjpeg only reads the row, though its
      // parameter is not const.
      auto* row = const_cast<unsigned char*>(data) +
                  static_cast<std::ptrdiff_t>(jpeg.next_scanline) * stride;
      jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
  });
  if (failed && state_->memoryBuffer) {
    // libjpeg frees a buffer that it has outgrown, and names the new one only when told to end.
    jpeg.dest->term_destination(&jpeg);
    // appendOutput() then adds nothing of the broken picture.
    state_->memorySize = 0;
  }
}

void JPEGEncoder::appendOutput(std::vector<unsigned char>* target) const {
  if (!target || !state_->memoryBuffer) return;
  target->insert(target->end(), state_->memoryBuffer, state_->memoryBuffer + state_->memorySize);
}

}  // namespace zembrit::img::io
