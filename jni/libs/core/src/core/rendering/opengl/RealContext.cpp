#include "core/rendering/opengl/RealContext.h"

#include <EGL/egl.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/rendering/opengl/SteadyRealContext.h"

namespace core::rendering::opengl {
namespace {

/// EGL tells no one when a context dies, so the oldest are forgotten. A thread of the engine keeps
/// one real context at a time, and gets a new one at a resume; one that lives is forgotten only
/// once this many others have been made current on its thread after it, and a manager closed there
/// without a GLContext then hands its objects on, as from any other thread.
constexpr std::size_t kRemembered = 16;

/// The one remembered last at the back. Plain data, so that it outlives any thread-local object
/// whose destructor may make a context current.
thread_local std::array<EGLContext, kRemembered> remembered{};

bool isRemembered(EGLContext context) {
  // From the back, where the one in use is.
  return std::find(remembered.rbegin(), remembered.rend(), context) != remembered.rend();
}

/// Asked of EGL once in a `SteadyRealContext`: a deletion asks several times, and EGL may make a
/// system call for each.
EGLContext currentContext() {
  if (const auto kept = SteadyRealContext::handle()) return const_cast<EGLContext>(*kept);
  const EGLContext context = eglGetCurrentContext();
  SteadyRealContext::keepHandle(context);
  return context;
}

}  // namespace

bool hasCurrentRealContext() {
  return currentContext() != EGL_NO_CONTEXT;
}

const void* currentRealContextHandle() {
  return currentContext();
}

void rememberRealContext() {
  const EGLContext context = currentContext();
  if (context == EGL_NO_CONTEXT) return;
  // Moved to the back if there, else in place of the oldest at the front.
  auto found = std::find(remembered.begin(), remembered.end(), context);
  if (found == remembered.end()) found = remembered.begin();
  std::rotate(found, found + 1, remembered.end());
  remembered.back() = context;
}

bool isRealContextRemembered() {
  const EGLContext context = currentContext();
  return context != EGL_NO_CONTEXT && isRemembered(context);
}

bool isUnknownRealContextCurrent() {
  const EGLContext context = currentContext();
  return context != EGL_NO_CONTEXT && !isRemembered(context);
}

}  // namespace core::rendering::opengl
