#pragma once

#include <GLES2/gl2.h>

#include "core/rendering/opengl/Framebuffer.h"
#include "host/GLSurface.h"
#include "viewer/camera/DelayFramebufferHolder.h"

namespace camera {

/// A texel of the frame that `holder` has chosen to show, counted from the bottom left.
inline host::Rgba shownBy(const DelayFramebufferHolder& holder, int x = 0, int y = 0) {
  const core::rendering::opengl::Framebuffer reader(*holder.renderTexture(), GL_COLOR_ATTACHMENT0);
  host::Rgba texel{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
  return texel;
}

}  // namespace camera
