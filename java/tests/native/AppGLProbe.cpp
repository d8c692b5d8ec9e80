/*
 * Makes and deletes a one-pixel texture in the context that is current on the calling thread. Both
 * calls wait for GL to finish, so that another context of the same share group can rely on the
 * result once they return.
 */
#include <GLES2/gl2.h>
#include <jni.h>

// What an app's own GL code does in a context of its own, such as a loader's.

extern "C" {

JNIEXPORT jint JNICALL Java_com_quelm_player_rendering_AppGL_makeTexture(JNIEnv*, jclass,
                                                                         jint argb) {
  GLint bound = 0;
  // Remembered so that the caller's own binding can be put back after the upload.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const auto channel = [&](int shift) { return static_cast<unsigned char>(argb >> shift & 0xff); };
  // The word is ARGB while GL_RGBA wants red first, so 0xFF010203 is uploaded as 1, 2, 3, 255.
  const unsigned char pixel[] = {channel(16), channel(8), channel(0), channel(24)};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  glFinish();
  return static_cast<jint>(name);
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_AppGL_deleteTexture(JNIEnv*, jclass,
                                                                           jint name) {
  const auto number = static_cast<GLuint>(name);
  glDeleteTextures(1, &number);
  glFinish();
}
}
