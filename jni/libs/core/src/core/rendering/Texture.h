#pragma once

#include "core/model/TextureBase.h"
#include "core/util/PixelFormat.h"

namespace core::rendering {

/// The size and the sampling state of a texture in video memory. `Traits` names the graphics
/// interface's type for filters and wrap modes, and their defaults.
template <typename Scalar, typename Traits>
class Texture : public model::TextureBase {
 public:
  using Mode = typename Traits::Mode;

  /// The recorded size, which need not be that of the storage.
  int width() const override { return width_; }
  int height() const override { return height_; }
  /// The image's size over the recorded size.
  Scalar coordinateScaleS() const { return coordinateScaleS_; }
  Scalar coordinateScaleT() const { return coordinateScaleT_; }

  // Sampling state takes effect with the next upload.
  virtual void setWrapS(Mode wrap) { wrapS_ = wrap; }
  virtual void setWrapT(Mode wrap) { wrapT_ = wrap; }
  /// A filter that needs mipmaps switches them on.
  virtual void setMinFilter(Mode filter) {
    minFilter_ = filter;
    if (filterNeedsMipmaps(filter)) mipmapsEnabled_ = true;
  }
  virtual void setMagFilter(Mode filter) { magFilter_ = filter; }
  virtual void setMipmapsEnabled(bool enabled) { mipmapsEnabled_ = enabled; }
  virtual void setParameters(Mode minFilter, Mode magFilter, Mode wrapS, Mode wrapT) {
    setMinFilter(minFilter);
    setMagFilter(magFilter);
    setWrapS(wrapS);
    setWrapT(wrapT);
  }
  virtual bool filterNeedsMipmaps(Mode filter) const = 0;

  /// When not allowed, sizes are recorded rounded up to powers of two. The storage is not affected.
  virtual void setNonPowerOfTwoAllowed(bool allowed) {
    nonPowerOfTwoAllowed_ = allowed;
    recordSize(width_, height_);
  }

 protected:
  /// Ignores an empty size.
  void recordSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = nonPowerOfTwoAllowed_ ? width : static_cast<int>(util::nextPowerOfTwo(width));
    height_ = nonPowerOfTwoAllowed_ ? height : static_cast<int>(util::nextPowerOfTwo(height));
    coordinateScaleS_ = static_cast<Scalar>(width) / static_cast<Scalar>(width_);
    coordinateScaleT_ = static_cast<Scalar>(height) / static_cast<Scalar>(height_);
  }

  Mode wrapS_ = Traits::kDefaultWrap;
  Mode wrapT_ = Traits::kDefaultWrap;
  Mode minFilter_ = Traits::kDefaultFilter;
  Mode magFilter_ = Traits::kDefaultFilter;
  bool mipmapsEnabled_ = false;

 private:
  int width_ = 0;
  int height_ = 0;
  Scalar coordinateScaleS_ = 0;
  Scalar coordinateScaleT_ = 0;
  bool nonPowerOfTwoAllowed_ = true;
};

}  // namespace core::rendering
