#pragma once

#include <cstddef>

#include "core/util/PixelFormat.h"

namespace core::util {

/// The pixel buffer that loaders, textures and the camera pass around: rows without gaps, owned or
/// a view. With a size and format but no `data` it describes an empty texture.
struct ImageData {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::None;
  unsigned char* data = nullptr;
  bool ownsData = true;

  ImageData() = default;
  /// Describes an image without allocating it.
  ImageData(int width, int height, PixelFormat format)
      : width(width), height(height), format(format) {}
  ImageData(ImageData&& other) noexcept;
  ImageData& operator=(ImageData&& other) noexcept;
  ~ImageData();

  /// What `data` holds when it is set. Throws when the size is negative or too large.
  std::size_t byteCount() const;

  /// Makes the record own a buffer of this shape, which is not cleared. An owner of that very shape
  /// stays as it is. A failure leaves the record empty.
  void resize(int newWidth, int newHeight, PixelFormat newFormat);

  /// Copies the pixels, or becomes a view of them.
  void assign(int newWidth, int newHeight, PixelFormat newFormat, unsigned char* pixels, bool copy);

  /// Fills `data`, if there is any, from byteCount() bytes.
  void copyPixels(const unsigned char* source);

  /// Points `data` at a new array, without freeing the old one or touching `ownsData`.
  void allocateBytes(unsigned count);

  /// Frees `data`, which must be owned.
  void deallocate();

  /// An owned copy when `deep`, else a view of the same pixels.
  ImageData clone(bool deep) const;
};

}  // namespace core::util
