#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "ostrium/img/Image.h"

namespace testkit {

/// A photo of assets/photos by its file name, such as "coffee.jpg". Throws when it cannot be read.
zembrit::img::RgbImage loadRgbPhoto(const std::string& name);
zembrit::img::GreyImage loadGreyPhoto(const std::string& name);

/// An image of the given pixels, row after row.
template <typename T = unsigned char>
zembrit::img::Image<T> imageOf(int width, int height,
                               std::initializer_list<std::type_identity_t<T>> pixels) {
  OSTRIUM_FORCED_ASSERT(std::ssize(pixels) == width * height);
  zembrit::img::Image<T> image(width, height);
  std::copy(pixels.begin(), pixels.end(), image.row(0));
  return image;
}

template <typename T>
zembrit::img::Image<T> filledImage(int width, int height, T pixel) {
  zembrit::img::Image<T> image(width, height);
  std::fill_n(image.row(0), width * height, pixel);
  return image;
}

/// The bytes of all pixels, without the rows' padding.
template <typename T>
std::vector<unsigned char> bytesOf(const zembrit::img::Image<T>& image) {
  std::vector<unsigned char> bytes;
  for (int y = 0; y < image.height; ++y) {
    bytes.insert(bytes.end(), image.rowBytes(y), image.rowBytes(y) + image.width * sizeof(T));
  }
  return bytes;
}

}  // namespace testkit
