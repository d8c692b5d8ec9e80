#include "testkit/GLCallsWithoutContext.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace testkit {
namespace {

/// A call, and the context that was current for it.
using Call = std::pair<const void*, const char*>;

std::mutex mutex;
/// Every call without a context since the program started, and those in a watched context while it
/// was watched.
std::vector<Call> calls;
/// The contexts that recorders watch, once for each.
std::vector<const void*> watched;
/// So that a call in a context that no recorder watches takes no lock.
std::atomic<int> watchers{0};

std::vector<std::string> namesIn(const void* context, std::size_t first) {
  const std::lock_guard lock(mutex);
  std::vector<std::string> names;
  for (auto call = calls.begin() + static_cast<std::ptrdiff_t>(first); call != calls.end();
       ++call) {
    if (call->first == context) names.emplace_back(call->second);
  }
  return names;
}

}  // namespace

GLCallsWithoutContext::GLCallsWithoutContext() {
  const std::lock_guard lock(mutex);
  first_ = calls.size();
}

std::vector<std::string> GLCallsWithoutContext::names() const {
  return namesIn(EGL_NO_CONTEXT, first_);
}

GLCallsInContext::GLCallsInContext(const void* context) : context_(context) {
  const std::lock_guard lock(mutex);
  first_ = calls.size();
  watched.push_back(context_);
  ++watchers;
}

GLCallsInContext::~GLCallsInContext() {
  const std::lock_guard lock(mutex);
  watched.erase(std::find(watched.begin(), watched.end(), context_));
  --watchers;
}

std::vector<std::string> GLCallsInContext::names() const {
  return namesIn(context_, first_);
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
  const EGLContext context = eglGetCurrentContext();
  if (context != EGL_NO_CONTEXT && watchers == 0) return;
  const std::lock_guard lock(mutex);
  const bool isWatched = std::find(watched.begin(), watched.end(), context) != watched.end();
  if (context == EGL_NO_CONTEXT || isWatched) calls.emplace_back(context, name);
}

}  // namespace testkit
