#include "testkit/LowestFreeNames.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace testkit {
namespace {

void* realFunction(const char* name) {
  // Opened by its path: the linker leaves it out of a program whose generators these take.
  static void* const library = dlopen(QUELM_GLES2_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  void* const function = library ? dlsym(library, name) : nullptr;
  if (!function) {
    std::fprintf(stderr, "No GL function %s\n", name);
    std::abort();
  }
  return function;
}

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(realFunction(name));
}

/// The numbers of one kind handed out and not yet deleted, over all contexts: a number handed out
/// in one group is taken in none other, which only leaves gaps.
class Names {
 public:
  explicit Names(const char* isName) : isName_(real<GLboolean (*)(GLuint)>(isName)) {}

  void generate(GLsizei count, GLuint* names) {
    const std::lock_guard lock(mutex_);
    GLuint candidate = 1;
    for (GLsizei i = 0; i < count; ++i) {
      while (handedOut_.count(candidate) != 0 || isName_(candidate)) ++candidate;
      names[i] = candidate;
      handedOut_.insert(candidate);
      highest_ = std::max(highest_, candidate);
      ++total_;
    }
  }

  void remove(GLsizei count, const GLuint* names) {
    const std::lock_guard lock(mutex_);
    for (GLsizei i = 0; i < count; ++i) handedOut_.erase(names[i]);
  }

  int total() const {
    const std::lock_guard lock(mutex_);
    return total_;
  }

  GLuint highest() const {
    const std::lock_guard lock(mutex_);
    return highest_;
  }

 private:
  GLboolean (*const isName_)(GLuint);
  mutable std::mutex mutex_;
  std::set<GLuint> handedOut_;
  int total_ = 0;
  GLuint highest_ = 0;
};

Names& textures() {
  static Names names("glIsTexture");
  return names;
}

Names& buffers() {
  static Names names("glIsBuffer");
  return names;
}

Names& framebuffers() {
  static Names names("glIsFramebuffer");
  return names;
}

Names& renderbuffers() {
  static Names names("glIsRenderbuffer");
  return names;
}

using Delete = void (*)(GLsizei, const GLuint*);

void deleteNames(Names& names, const char* function, GLsizei count, const GLuint* deleted) {
  real<Delete>(function)(count, deleted);
  names.remove(count, deleted);
}

}  // namespace

int lowestFreeNamesHandedOut() {
  return textures().total() + buffers().total() + framebuffers().total() + renderbuffers().total();
}

}  // namespace testkit

extern "C" {

/// For host/LiveNames.h, which counts the live objects of a kind up to this number: the lowest
/// free one says nothing of the highest that lives. Found by its name, as a counter may run where
/// no stand-in is.
__attribute__((visibility("default"))) GLuint quelmHighestGLNameHandedOut(const char* kind) {
  testkit::Names* const names = std::strcmp(kind, "texture") == 0        ? &testkit::textures()
                                : std::strcmp(kind, "buffer") == 0       ? &testkit::buffers()
                                : std::strcmp(kind, "framebuffer") == 0  ? &testkit::framebuffers()
                                : std::strcmp(kind, "renderbuffer") == 0 ? &testkit::renderbuffers()
                                                                         : nullptr;
  return names ? names->highest() : 0;
}

GL_APICALL void GL_APIENTRY glGenTextures(GLsizei n, GLuint* textures) {
  testkit::textures().generate(n, textures);
}

GL_APICALL void GL_APIENTRY glGenBuffers(GLsizei n, GLuint* buffers) {
  testkit::buffers().generate(n, buffers);
}

GL_APICALL void GL_APIENTRY glGenFramebuffers(GLsizei n, GLuint* framebuffers) {
  testkit::framebuffers().generate(n, framebuffers);
}

GL_APICALL void GL_APIENTRY glGenRenderbuffers(GLsizei n, GLuint* renderbuffers) {
  testkit::renderbuffers().generate(n, renderbuffers);
}

GL_APICALL void GL_APIENTRY glDeleteTextures(GLsizei n, const GLuint* textures) {
  testkit::deleteNames(testkit::textures(), "glDeleteTextures", n, textures);
}

GL_APICALL void GL_APIENTRY glDeleteBuffers(GLsizei n, const GLuint* buffers) {
  testkit::deleteNames(testkit::buffers(), "glDeleteBuffers", n, buffers);
}

GL_APICALL void GL_APIENTRY glDeleteFramebuffers(GLsizei n, const GLuint* framebuffers) {
  testkit::deleteNames(testkit::framebuffers(), "glDeleteFramebuffers", n, framebuffers);
}

GL_APICALL void GL_APIENTRY glDeleteRenderbuffers(GLsizei n, const GLuint* renderbuffers) {
  testkit::deleteNames(testkit::renderbuffers(), "glDeleteRenderbuffers", n, renderbuffers);
}
}
