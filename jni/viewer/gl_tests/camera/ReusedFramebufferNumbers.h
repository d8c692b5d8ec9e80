#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "camera/LiveNames.h"

namespace camera {

// A driver that shares no framebuffers within a share group lets a context's framebuffers go with
// it, and hands their numbers out again in the group's other contexts. These emulate that on one
// that shares them, such as Mesa, so that a test can see whether the engine deletes another
// context's framebuffer at such a number.

/// The framebuffers that live now and did not in `before`.
inline std::vector<GLuint> newSince(const std::vector<GLuint>& before) {
  const std::vector<GLuint> now = liveFramebuffers();
  std::vector<GLuint> added;
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  return added;
}

/// Deletes the framebuffers made since `before`, as such a driver does when the real context that
/// made them goes, and gives their numbers.
inline std::vector<GLuint> deleteFramebuffersSince(const std::vector<GLuint>& before) {
  std::vector<GLuint> gone = newSince(before);
  glDeleteFramebuffers(static_cast<GLsizei>(gone.size()), gone.data());
  return gone;
}

/// Makes a framebuffer at each number, as another context of the app's does where the driver hands
/// the numbers out anew.
inline void makeFramebuffersAt(const std::vector<GLuint>& numbers) {
  for (const GLuint number : numbers) glBindFramebuffer(GL_FRAMEBUFFER, number);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

inline int countFramebuffers(const std::vector<GLuint>& numbers) {
  return static_cast<int>(std::count_if(numbers.begin(), numbers.end(), glIsFramebuffer));
}

}  // namespace camera
