/*
 * Builds a GIF as a growing list of bytes: the constructor writes the header, each add appends a
 * frame, and bytes returns a copy with the closing mark, so more frames can follow later.
 */
#include "testkit/GifBuilder.h"

namespace testkit {
namespace {

constexpr int kHasFourColours = 0x81;

// With 7-bit indexes and a cleared dictionary, every LZW code is one byte.
constexpr int kIndexBits = 7;
constexpr int kClearCode = 128;
constexpr int kEndCode = 129;

}  // namespace

GifBuilder::GifBuilder(int width, int height, bool globalPalette) {
  put({'G', 'I', 'F', '8', '9', 'a'});
  putWords({width, height});
  put({globalPalette ? kHasFourColours : 0, 0, 0});
  if (globalPalette) putPalette();
}

GifBuilder& GifBuilder::add(const Frame& frame) {
  const bool hasTransparency = frame.transparent >= 0;
  if (frame.disposal != 0 || frame.delay != 0 || hasTransparency) {
    // The disposal starts at bit 2 and bit 0 announces a transparent index: disposal 2 with
    // transparency gives 2 << 2 | 1 = 9.
    put({'!', 0xF9, 4, frame.disposal << 2 | (hasTransparency ? 1 : 0)});
    putWords({frame.delay});
    put({frame.transparent, 0});
  }
  put({','});
  // The height follows from the pixels, 6 indexes at width 3 making 2 rows, so the width must not
  // be 0.
  putWords(
      {frame.left, frame.top, frame.width, static_cast<int>(frame.indexes.size()) / frame.width});
  put({frame.localPalette ? kHasFourColours : 0});
  if (frame.localPalette) putPalette();
  put({kIndexBits});
  // One sub-block of two bytes for each pixel: clearing before every index keeps the codes from
  // growing beyond 8 bits.
  for (const int index : frame.indexes) put({2, kClearCode, index});
  put({1, kEndCode, 0});
  return *this;
}

std::vector<unsigned char> GifBuilder::bytes() const {
  std::vector<unsigned char> file = bytes_;
  file.push_back(';');
  return file;
}

void GifBuilder::put(std::initializer_list<int> bytes) {
  for (const int byte : bytes) bytes_.push_back(static_cast<unsigned char>(byte));
}

void GifBuilder::putWords(std::initializer_list<int> words) {
  // Low byte first; put drops the higher bits, so 300 becomes 44, 1.
  for (const int word : words) put({word, word >> 8});
}

void GifBuilder::putPalette() {
  put({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
}

}  // namespace testkit
