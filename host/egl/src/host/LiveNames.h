#pragma once

#include <GLES2/gl2.h>
#include <dlfcn.h>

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

/// A kind of object whose numbers glGen* hands out.
struct NameKind {
  /// As a stand-in for the generators knows it.
  const char* name;
  GLboolean (*isName)(GLuint);
  void (*generate)(GLsizei, GLuint*);
  void (*remove)(GLsizei, const GLuint*);
};

inline const NameKind kTextures{"texture", glIsTexture, glGenTextures, glDeleteTextures};
inline const NameKind kBuffers{"buffer", glIsBuffer, glGenBuffers, glDeleteBuffers};
inline const NameKind kFramebuffers{"framebuffer", glIsFramebuffer, glGenFramebuffers,
                                    glDeleteFramebuffers};
inline const NameKind kRenderbuffers{"renderbuffer", glIsRenderbuffer, glGenRenderbuffers,
                                     glDeleteRenderbuffers};

/// The highest number of the kind that a stand-in for the generators has handed out in this
/// process, if one takes GL's calls; else 0. Such a stand-in hands the lowest free
/// number out, as phones' drivers do, so its next number says nothing of the highest that lives.
inline GLuint highestNameOfAStandIn(const char* kind) {
  using Highest = GLuint (*)(const char*);
  static const auto highest =
      reinterpret_cast<Highest>(dlsym(RTLD_DEFAULT, "quelmHighestGLNameHandedOut"));
  return highest ? highest(kind) : 0;
}

/// The names that are objects, from 1 up to `end`, which lies beyond every one that may live.
inline std::vector<GLuint> liveNamesBelow(GLboolean (*isName)(GLuint), GLuint end) {
  std::vector<GLuint> names;
  for (GLuint name = 1; name < end; ++name) {
    if (isName(name)) names.push_back(name);
  }
  return names;
}

/// The names of the kind that are objects in the current context's group, whatever their numbers:
/// GL's own generators hand out a number above every object of the group, and a stand-in tells the
/// highest that it ever handed out.
inline std::vector<GLuint> liveNames(const NameKind& kind) {
  GLuint next = 0;
  kind.generate(1, &next);
  kind.remove(1, &next);
  const GLuint highest = std::max(next, highestNameOfAStandIn(kind.name));
  return liveNamesBelow(kind.isName, highest + 1);
}

inline std::vector<GLuint> liveFramebuffers() {
  return liveNames(kFramebuffers);
}

/// In the current context, which shares all kinds with the others here.
inline LiveNames countLiveNames() {
  const auto size = [](const std::vector<GLuint>& names) { return static_cast<int>(names.size()); };
  // Programs and shaders share their numbers, which the driver hands out above all of the group's.
  const GLuint nextProgram = glCreateProgram();
  glDeleteProgram(nextProgram);
  return {size(liveNames(kTextures)), size(liveNames(kBuffers)),
          size(liveNamesBelow(glIsProgram, nextProgram + 1)), size(liveFramebuffers()),
          size(liveNames(kRenderbuffers))};
}

}  // namespace host
