#pragma once

namespace core::model {

/// The root of every texture that a material can hold: decoded images, GL textures and video.
class TextureBase {
 public:
  virtual ~TextureBase() = default;

  /// In pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
};

}  // namespace core::model
