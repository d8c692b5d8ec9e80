#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>

extern "C" {

JNIEXPORT jint JNICALL Java_com_quelm_player_rendering_GLNames_countLiveFramebuffers(JNIEnv*,
                                                                                     jclass) {
  // Past the next name, for those that a bind made at a number of its own.
  constexpr GLuint kAtLeast = 1000;
  GLuint next = 0;
  glGenFramebuffers(1, &next);
  glDeleteFramebuffers(1, &next);
  jint count = 0;
  for (GLuint name = 1; name < std::max(next, kAtLeast); ++name) count += glIsFramebuffer(name);
  return count;
}
}
