/*
 * Binds textures through the calling thread's current context and keeps the texture matrix and
 * mipmap switch.
 */
#include "core/rendering/opengl/TextureBase.h"

#include "core/rendering/opengl/GLContext.h"

namespace core::rendering::opengl {

void TextureBase::bind(GLenum unit) {
  GLContext::requireCurrent()->bindTexture(unit, textureTarget(), name());
}

void TextureBase::unbind(GLenum unit) {
  GLContext::requireCurrent()->bindTexture(unit, textureTarget(), 0);
}

void TextureBase::setTextureMatrix(const Eigen::Matrix4f& matrix) {
  textureMatrix_ = matrix;
  hasTextureMatrix_ = true;
}

void TextureBase::setMipmapsEnabled(bool enabled) {
  if (enabled == mipmapsEnabled_) return;
  mipmapsEnabled_ = enabled;
  // A filter that already suits the new setting is kept: GL_NEAREST survives switching mipmaps
  // off, and GL_NEAREST_MIPMAP_NEAREST survives switching them on.
  if (filterNeedsMipmaps(minFilter_) != enabled) {
    setMinFilter(enabled ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  }
}

}  // namespace core::rendering::opengl
