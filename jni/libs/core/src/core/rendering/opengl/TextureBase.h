#pragma once

#include <Eigen/Core>
#include <GLES2/gl2.h>

#include "core/rendering/Texture.h"
#include "core/rendering/opengl/TextureProvider.h"

namespace core::rendering::opengl {

struct TextureTraits {
  using Mode = GLenum;
  static constexpr Mode kDefaultFilter = GL_LINEAR;
  static constexpr Mode kDefaultWrap = GL_CLAMP_TO_EDGE;
};

/// Any GL texture. It is its own provider. Nothing here is locked.
class TextureBase : public rendering::Texture<float, TextureTraits>, public TextureProvider {
 public:
  virtual GLuint name() const = 0;
  virtual GLenum textureTarget() const = 0;

  /// `unit` is GL_TEXTURE0 and so on. They throw without a current context.
  virtual void bind(GLenum unit);
  virtual void unbind(GLenum unit);

  virtual bool hasAlpha() const { return false; }
  /// The alpha is a second picture, to the right of the colours.
  virtual bool hasSplitAlpha() const { return false; }
  /// Some pixels are so clear that they should not write depth.
  virtual bool needsAlphaTest() const { return false; }

  virtual bool hasTextureMatrix() const { return hasTextureMatrix_; }
  /// By value, so that an override can copy it under a lock.
  virtual Eigen::Matrix4f textureMatrix() const { return textureMatrix_; }
  virtual void setTextureMatrix(const Eigen::Matrix4f& matrix);

  /// A change also gives the texture a minification filter that suits it.
  void setMipmapsEnabled(bool enabled) override;
  bool filterNeedsMipmaps(GLenum filter) const override {
    return filter != GL_NEAREST && filter != GL_LINEAR;
  }

  TextureBase* getTexture(std::uint64_t) override { return this; }

 private:
  bool hasTextureMatrix_ = false;
  Eigen::Matrix4f textureMatrix_ = Eigen::Matrix4f::Identity();
};

}  // namespace core::rendering::opengl
