/*
 * Manages a pixel array that a record either owns or only views, as ownsData tells. Move
 * assignment is the centre of it: resize and assign build a new record and move it in, which frees
 * the old array if it was owned. A record that has been moved from is back in its default state,
 * so its destructor frees nothing.
 */
#include "core/util/ImageData.h"

#include <cstring>
#include <utility>

#include "ostrium/log/Failure.h"
#include "ostrium/util/CheckedSize.h"

namespace core::util {

ImageData::ImageData(ImageData&& other) noexcept {
  *this = std::move(other);
}

ImageData& ImageData::operator=(ImageData&& other) noexcept {
  if (this == &other) return *this;
  if (ownsData) deallocate();
  width = std::exchange(other.width, 0);
  height = std::exchange(other.height, 0);
  format = std::exchange(other.format, PixelFormat::None);
  data = std::exchange(other.data, nullptr);
  // The flag travels with the pointer, so a moved view remains a view and its pixels are not
  // freed.
  ownsData = std::exchange(other.ownsData, true);
  return *this;
}

ImageData::~ImageData() {
  if (ownsData) deallocate();
}

std::size_t ImageData::byteCount() const {
  const auto bytes = zembrit::util::checkedSize(width, height, bytesPerPixel(format));
  if (!bytes) throwLoggedRuntimeError("core::util::ImageData: illegal image size");
  return *bytes;
}

void ImageData::resize(int newWidth, int newHeight, PixelFormat newFormat) {
  // A view never takes this shortcut, even with the same shape, since writing to it would change
  // someone else's pixels.
  if (ownsData && data && width == newWidth && height == newHeight && format == newFormat) return;
  *this = ImageData();
  // Built aside after the old array is gone: the two never take up memory together, and if the
  // size or the allocation throws, this record does not claim a shape that it has no pixels for.
  ImageData resized(newWidth, newHeight, newFormat);
  resized.allocateBytes(static_cast<unsigned>(resized.byteCount()));
  *this = std::move(resized);
}

void ImageData::assign(int newWidth, int newHeight, PixelFormat newFormat, unsigned char* pixels,
                       bool copy) {
  if (copy) {
    // May free the present array, so `pixels` must not point into it unless the shape stays the
    // same.
    resize(newWidth, newHeight, newFormat);
    copyPixels(pixels);
  } else {
    *this = ImageData(newWidth, newHeight, newFormat);
    data = pixels;
    ownsData = false;
  }
}

void ImageData::copyPixels(const unsigned char* source) {
  if (data) std::memcpy(data, source, byteCount());
}

void ImageData::allocateBytes(unsigned count) {
  if (count != 0) data = new unsigned char[count];
}

void ImageData::deallocate() {
  delete[] std::exchange(data, nullptr);
}

ImageData ImageData::clone(bool deep) const {
  ImageData result(width, height, format);
  // A deep clone of a mere description stays one, without an allocation. A view must not be used
  // after the original's pixels are freed.
  if (data || !deep) result.assign(width, height, format, data, deep);
  return result;
}

}  // namespace core::util
