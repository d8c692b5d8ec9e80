#include "core/rendering/opengl/RealContext.h"

#include <EGL/egl.h>

namespace core::rendering::opengl {

bool hasCurrentRealContext() {
  return eglGetCurrentContext() != EGL_NO_CONTEXT;
}

}  // namespace core::rendering::opengl
