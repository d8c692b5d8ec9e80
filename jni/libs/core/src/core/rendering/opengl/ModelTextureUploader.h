#pragma once

#include <memory>

#include "core/model/Texture.h"
#include "core/rendering/opengl/Texture.h"

namespace core::rendering::opengl {

/// Keeps a GL texture of whatever picture a model texture shows, also across a lost context.
class ModelTextureUploader : public TextureProvider {
 public:
  using Source = model::AbstractTextureProvider<model::Texture>;

  explicit ModelTextureUploader(std::shared_ptr<Source> provider)
      : provider_(std::move(provider)) {}

  /// Asks the source once for each timestamp. A picture without pixels gives an empty texture.
  TextureBase* getTexture(std::uint64_t timestamp) override;

 private:
  std::shared_ptr<Source> provider_;
  std::uint64_t lastSerial_ = 0;
  std::uint64_t lastTimestamp_ = 0;
  std::unique_ptr<Texture> texture_;
};

}  // namespace core::rendering::opengl
