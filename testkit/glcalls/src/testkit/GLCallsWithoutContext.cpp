#include "testkit/GLCallsWithoutContext.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace testkit {
namespace {

std::mutex mutex;
/// Every call without a context since the program started.
std::vector<const char*> calls;

}  // namespace

GLCallsWithoutContext::GLCallsWithoutContext() {
  const std::lock_guard lock(mutex);
  first_ = calls.size();
}

std::vector<std::string> GLCallsWithoutContext::names() const {
  const std::lock_guard lock(mutex);
  return {calls.begin() + static_cast<std::ptrdiff_t>(first_), calls.end()};
}

void* realGLFunction(const char* name) {
  // Opened by its path: the linker leaves it out of a program whose every GL call a stand-in takes.
  static void* const library = dlopen(QUELM_GLES2_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  void* const function = library ? dlsym(library, name) : nullptr;
  if (!function) {
    std::fprintf(stderr, "No GL function %s\n", name);
    std::abort();
  }
  return function;
}

void noteGLCall(const char* name) {
  if (eglGetCurrentContext() != EGL_NO_CONTEXT) return;
  const std::lock_guard lock(mutex);
  calls.push_back(name);
}

}  // namespace testkit
