#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/model/AbstractTextureProvider.h"
#include "core/model/TextureBase.h"
#include "core/util/ImageData.h"

namespace core::model {

/// A still picture, and how it wants to be sampled. It does not change once it is drawn.
class Texture : public TextureBase, public AbstractTextureProvider<Texture> {
 public:
  enum class Filter : std::int32_t { Default, Nearest, Linear };

  Texture() = default;
  explicit Texture(std::shared_ptr<util::ImageData> image, bool repeatS = false,
                   bool repeatT = false)
      : image_(std::move(image)), repeatS_(repeatS), repeatT_(repeatT) {}

  /// 0 without an image.
  int width() const override { return image_ ? image_->width : 0; }
  int height() const override { return image_ ? image_->height : 0; }
  void setMinFilter(Filter filter) { minFilter_ = filter; }
  void setMagFilter(Filter filter) { magFilter_ = filter; }
  Texture* getTexture(std::uint64_t) override { return this; }

  /// Tells pictures apart where their addresses cannot: those of a GIF's frames are reused.
  std::uint64_t serial() const { return serial_; }

  /// May be empty.
  std::shared_ptr<util::ImageData> image_;
  /// The edge is clamped otherwise.
  bool repeatS_ = false;
  bool repeatT_ = false;
  Filter minFilter_ = Filter::Default;
  Filter magFilter_ = Filter::Default;

 private:
  static inline std::atomic<std::uint64_t> lastSerial_{0};
  std::uint64_t serial_ = ++lastSerial_;
};

}  // namespace core::model
