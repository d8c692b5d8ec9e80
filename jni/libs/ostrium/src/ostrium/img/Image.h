#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

#include "ostrium/img/Pixel.h"
#include "ostrium/log/Failure.h"
#include "ostrium/util/CheckedSize.h"

namespace zembrit::img {

template <typename T>
class Image;

template <typename T>
void copyImage(const Image<T>& source, Image<T>& target);

/// Rows of pixels of type T, either owned or a view of someone else's memory. Pixel (x, y), counted
/// from the top left, has its value at exactly that point: there is no half-pixel offset.
///
/// A kernel sizes its target with `resize`, so callers pass an empty image, one to reuse, or a view
/// of exactly the right size. Row padding is never read or written. Copying an owner copies the
/// pixels; copying a view gives another view.
template <typename T>
class Image {
 public:
  unsigned char* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  ///< Bytes from one row to the next.
  bool ownsData = true;

  Image() = default;

  /// An owner without padding. The pixels are not initialised.
  Image(int width, int height) { resize(width, height); }

  /// A view. The memory must outlive it.
  Image(unsigned char* data, int width, int height, int stride)
      : data(data), width(width), height(height), stride(stride), ownsData(false) {}

  Image(const Image& other) {
    if (other.ownsData) {
      copyImage(other, *this);
    } else {
      attach(other.data, other.width, other.height, other.stride);
    }
  }

  Image(Image&& other) noexcept { swap(other); }

  Image& operator=(Image other) noexcept {
    swap(other);
    return *this;
  }

  ~Image() {
    if (ownsData) delete[] data;
  }

  /// Becomes a view, releasing what it owned.
  void attach(unsigned char* pixels, int newWidth, int newHeight, int newStride) {
    *this = Image(pixels, newWidth, newHeight, newStride);
  }

  /// An owner keeps its pixels while the shape stays the same, and is left empty by a failure.
  /// A view accepts only its own width and height, and keeps its stride.
  void resize(int newWidth, int newHeight, int newStride) {
    const bool sameSize = newWidth == width && newHeight == height;
    if (!ownsData && !sameSize) {
      throwLoggedRuntimeError("[img::Image::resize()] cannot resize externally allocated data");
    }
    if (ownsData && !(sameSize && newStride == stride)) allocate(newWidth, newHeight, newStride);
  }

  /// Without padding.
  void resize(int newWidth, int newHeight) {
    const auto rowBytes = util::checkedSize(newWidth, sizeof(T));
    resize(newWidth, newHeight, rowBytes ? static_cast<int>(*rowBytes) : -1);
  }

  /// A view of the same pixels. Loops that write bytes read through a local one: the compiler
  /// must assume that such a write changes the fields of any image that it cannot see whole.
  Image view() const { return Image(data, width, height, stride); }

  bool empty() const { return width <= 0 || height <= 0; }

  unsigned char* rowBytes(int y) { return data + std::ptrdiff_t{y} * stride; }
  const unsigned char* rowBytes(int y) const { return data + std::ptrdiff_t{y} * stride; }
  T* row(int y) { return reinterpret_cast<T*>(rowBytes(y)); }
  const T* row(int y) const { return reinterpret_cast<const T*>(rowBytes(y)); }
  T& operator()(int x, int y) { return row(y)[x]; }
  const T& operator()(int x, int y) const { return row(y)[x]; }

  /// A view of a rectangle, which must lie inside the image.
  Image view(int x, int y, int viewWidth, int viewHeight) const {
    const auto offset = std::ptrdiff_t{y} * stride + x * static_cast<std::ptrdiff_t>(sizeof(T));
    return Image(data + offset, viewWidth, viewHeight, stride);
  }

 private:
  void allocate(int newWidth, int newHeight, int newStride) {
    *this = Image();
    const auto payload = util::checkedSize(newWidth, sizeof(T));
    const auto bytes = util::checkedSize(newHeight, newStride);
    if (!payload || !bytes || std::cmp_less(newStride, *payload)) {
      throwLoggedRuntimeError("[img::Image::resize()] illegal image size");
    }
    if (*bytes > 0) data = new unsigned char[*bytes];
    width = newWidth;
    height = newHeight;
    stride = newStride;
  }

  void swap(Image& other) noexcept {
    std::swap(data, other.data);
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(stride, other.stride);
    std::swap(ownsData, other.ownsData);
  }
};

/// An owning target takes the source's stride.
template <typename T>
void copyImage(const Image<T>& source, Image<T>& target) {
  if (&source == &target) return;
  target.resize(source.width, source.height, source.stride);
  if (source.empty()) return;
  for (int y = 0; y < source.height; ++y) {
    std::memcpy(target.rowBytes(y), source.rowBytes(y), source.width * sizeof(T));
  }
}

using GreyImage = Image<unsigned char>;
using PairImage = Image<Pair<unsigned char>>;
using RgbImage = Image<Triple<unsigned char>>;
using RgbaImage = Image<Quadruple<unsigned char>>;

}  // namespace zembrit::img
