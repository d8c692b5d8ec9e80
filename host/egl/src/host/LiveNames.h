#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace host {

/// How many objects of each kind live, counted over every name handed out so far.
struct LiveNames {
  bool operator==(const LiveNames&) const = default;

  int textures = 0;
  int buffers = 0;
  int programs = 0;
  int framebuffers = 0;
  int renderbuffers = 0;
};

inline void PrintTo(const LiveNames& names, std::ostream* out) {
  *out << names.textures << " textures, " << names.buffers << " buffers, " << names.programs
       << " programs, " << names.framebuffers << " framebuffers, " << names.renderbuffers
       << " renderbuffers";
}

/// The names of one kind that are objects, up to the next that GL would hand out and then some.
inline std::vector<GLuint> liveNames(GLboolean (*isName)(GLuint), GLuint next) {
  constexpr GLuint kAtLeast = 1000;
  std::vector<GLuint> names;
  for (GLuint name = 1; name < std::max(next, kAtLeast); ++name) {
    if (isName(name)) names.push_back(name);
  }
  return names;
}

template <typename Generate, typename Remove>
std::vector<GLuint> liveNames(GLboolean (*isName)(GLuint), Generate generate, Remove remove) {
  GLuint next = 0;
  generate(1, &next);
  remove(1, &next);
  return liveNames(isName, next);
}

inline std::vector<GLuint> liveFramebuffers() {
  return liveNames(glIsFramebuffer, glGenFramebuffers, glDeleteFramebuffers);
}

/// In the current context, which shares all kinds with the others here.
inline LiveNames countLiveNames() {
  const auto size = [](const std::vector<GLuint>& names) { return static_cast<int>(names.size()); };
  const GLuint nextProgram = glCreateProgram();
  glDeleteProgram(nextProgram);
  return {size(liveNames(glIsTexture, glGenTextures, glDeleteTextures)),
          size(liveNames(glIsBuffer, glGenBuffers, glDeleteBuffers)),
          size(liveNames(glIsProgram, nextProgram)), size(liveFramebuffers()),
          size(liveNames(glIsRenderbuffer, glGenRenderbuffers, glDeleteRenderbuffers))};
}

}  // namespace host
