#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ostrium/img/io/Codec.h"
#include "ostrium/img/io/RowConverter.h"

namespace zembrit::img::io {

/// Takes the rows of a picture as they are decoded, and stores a rectangle of them.
struct RowSink {
  unsigned char* destination;
  int stride;
  int bytesPerPixel;  ///< Of a decoded row.
  int x;
  int y;
  int width;
  int height;
  RowConverter converter;

  /// Rows of the rectangle may lie below the picture, but its columns must all exist.
  bool fits(std::int64_t pictureWidth) const {
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 &&
           std::int64_t{x} + width <= pictureWidth && std::int64_t{y} + height <= INT32_MAX;
  }

  /// Where a row of the picture goes.
  unsigned char* destinationOf(int row) const {
    return destination +
           std::ptrdiff_t{row - y} * (stride == kTightRows ? width * bytesPerPixel : stride);
  }

  void take(int row, const unsigned char* decoded) const {
    if (row < y || row - y >= height || width == 0) return;
    const unsigned char* first = decoded + x * bytesPerPixel;
    if (converter) {
      converter(first, bytesPerPixel, width, destinationOf(row));
    } else {
      std::memcpy(destinationOf(row), first, width * bytesPerPixel);
    }
  }
};

}  // namespace zembrit::img::io
