#include "testkit/RecycledEGLHandles.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// Each real context gets a handle of the stand-in's: a new one takes the handle of the context
// destroyed last, once that one is current on no thread (EGL puts off destroying a context that a
// thread has current until it is released), and a fresh handle only where none is free. Handles
// are never addresses of Mesa's, so no new real context can meet one by chance.

namespace testkit {
namespace {

constexpr const char* kSwitch = "QUELM_EGL_RECYCLES_HANDLES";

struct Context {
  EGLContext real;
  EGLContext handle;
  /// On how many threads it is current.
  int current = 0;
  bool destroyed = false;
};

std::mutex mutex;
std::vector<Context> contexts;
/// Handles of contexts that are gone, the last destroyed at the back.
std::vector<EGLContext> freeHandles;
/// Far above any address that a small number of contexts could be mistaken for.
std::uintptr_t lastHandle = 0x7e6c0000;
/// The real context that the calling thread made current through the stand-in.
thread_local EGLContext currentReal = EGL_NO_CONTEXT;

template <typename Function>
Function realEGL(const char* name) {
  // Opened by its path: a JVM loads the library that makes contexts with a scope of its own, where
  // the next definition cannot be looked up.
  static void* const library = dlopen(QUELM_EGL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  void* const function = library ? dlsym(library, name) : nullptr;
  if (!function) {
    std::fprintf(stderr, "No EGL function %s\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(function);
}

#define REAL_EGL(name) \
  static const auto real_##name = testkit::realEGL<decltype(&(name))>(#name)  // NOLINT

bool enabled() {
  static const bool on = [] {
    const char* const value = std::getenv(kSwitch);
    return value && std::strcmp(value, "1") == 0;
  }();
  return on;
}

/// Under the lock.
std::vector<Context>::iterator findReal(EGLContext real) {
  return std::find_if(contexts.begin(), contexts.end(),
                      [&](const Context& each) { return each.real == real; });
}

/// Under the lock.
void freeIfGone(std::vector<Context>::iterator context) {
  if (!context->destroyed || context->current > 0) return;
  freeHandles.push_back(context->handle);
  contexts.erase(context);
}

EGLContext realOf(EGLContext handle) {
  if (!enabled() || handle == EGL_NO_CONTEXT) return handle;
  const std::lock_guard lock(mutex);
  const auto found = std::find_if(contexts.begin(), contexts.end(),
                                  [&](const Context& each) { return each.handle == handle; });
  return found == contexts.end() ? handle : found->real;
}

/// What the calling thread has current now, once a call has changed it.
void becomeCurrent(EGLContext real) {
  const std::lock_guard lock(mutex);
  if (real == currentReal) return;
  if (const auto left = findReal(currentReal); left != contexts.end()) {
    --left->current;
    freeIfGone(left);
  }
  if (const auto taken = findReal(real); taken != contexts.end()) ++taken->current;
  currentReal = real;
}

}  // namespace

bool recyclesEGLHandles() {
  return enabled();
}

}  // namespace testkit

using testkit::enabled;
using testkit::realOf;

extern "C" {

EGLContext EGLAPIENTRY eglCreateContext(EGLDisplay display, EGLConfig config, EGLContext share,
                                        const EGLint* attributes) {
  REAL_EGL(eglCreateContext);
  const EGLContext real = real_eglCreateContext(display, config, realOf(share), attributes);
  if (!enabled() || real == EGL_NO_CONTEXT) return real;
  const std::lock_guard lock(testkit::mutex);
  EGLContext handle = nullptr;
  if (testkit::freeHandles.empty()) {
    testkit::lastHandle += sizeof(void*);
    handle = reinterpret_cast<EGLContext>(testkit::lastHandle);
  } else {
    handle = testkit::freeHandles.back();
    testkit::freeHandles.pop_back();
  }
  testkit::contexts.push_back({real, handle});
  return handle;
}

EGLBoolean EGLAPIENTRY eglDestroyContext(EGLDisplay display, EGLContext context) {
  REAL_EGL(eglDestroyContext);
  const EGLContext real = realOf(context);
  const EGLBoolean destroyed = real_eglDestroyContext(display, real);
  if (!enabled() || destroyed != EGL_TRUE) return destroyed;
  const std::lock_guard lock(testkit::mutex);
  if (const auto found = testkit::findReal(real); found != testkit::contexts.end()) {
    found->destroyed = true;
    testkit::freeIfGone(found);
  }
  return destroyed;
}

EGLBoolean EGLAPIENTRY eglMakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read,
                                      EGLContext context) {
  REAL_EGL(eglMakeCurrent);
  const EGLContext real = realOf(context);
  const EGLBoolean made = real_eglMakeCurrent(display, draw, read, real);
  if (enabled() && made == EGL_TRUE) testkit::becomeCurrent(real);
  return made;
}

EGLBoolean EGLAPIENTRY eglReleaseThread() {
  REAL_EGL(eglReleaseThread);
  const EGLBoolean released = real_eglReleaseThread();
  if (enabled() && released == EGL_TRUE) testkit::becomeCurrent(EGL_NO_CONTEXT);
  return released;
}

EGLContext EGLAPIENTRY eglGetCurrentContext() {
  REAL_EGL(eglGetCurrentContext);
  const EGLContext real = real_eglGetCurrentContext();
  if (!enabled() || real == EGL_NO_CONTEXT) return real;
  const std::lock_guard lock(testkit::mutex);
  const auto found = testkit::findReal(real);
  return found == testkit::contexts.end() ? real : found->handle;
}

EGLImage EGLAPIENTRY eglCreateImage(EGLDisplay display, EGLContext context, EGLenum target,
                                    EGLClientBuffer buffer, const EGLAttrib* attributes) {
  REAL_EGL(eglCreateImage);
  return real_eglCreateImage(display, realOf(context), target, buffer, attributes);
}

EGLBoolean EGLAPIENTRY eglQueryContext(EGLDisplay display, EGLContext context, EGLint attribute,
                                       EGLint* value) {
  REAL_EGL(eglQueryContext);
  return real_eglQueryContext(display, realOf(context), attribute, value);
}

}  // extern "C"
