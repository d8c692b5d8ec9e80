/*
 * Makes a set of textures, buffers and programs in the current context and later counts how many
 * are still as they were made. The two calls share no stored state: the array of names passes
 * through Java, and its order, together with the counts, tells the kind of each name. What a
 * texture or buffer should hold is worked out again from its position or from a constant. Both
 * calls restore the bindings that they change.
 */
#include <GLES2/gl2.h>
#include <jni.h>

#include <array>
#include <cstdint>
#include <vector>

// What an app makes in its own GL work, for the Java tests, which have no GL of their own.

namespace {

// Used both to make a buffer and to recognise it, so the two can't drift apart.
constexpr GLsizeiptr kBufferBytes = 16;

using Rgba = std::array<std::uint8_t, 4>;

// Depends on the index alone, so make and intact agree on it without storing it: index 2 gives 13,
// 244, 77, 255. Red and green wrap at 256, but since 5 has no factor in common with 256, red
// doesn't repeat within 256 textures in a row.
Rgba colourOf(int i) {
  return {static_cast<std::uint8_t>(5 * i + 3), static_cast<std::uint8_t>(250 - 3 * i), 77, 255};
}

GLint integer(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

/// Puts back what the calls change in the app's context.
class BindingsKept {
 public:
  // Runs when the scope ends, on early returns too, which lets the helpers bind freely without
  // cleaning up after themselves.
  ~BindingsKept() {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  }

 private:
  // The bindings are read as the object is constructed, so it has to be declared before the first
  // bind of a function.
  const GLuint texture_ = static_cast<GLuint>(integer(GL_TEXTURE_BINDING_2D));
  const GLuint buffer_ = static_cast<GLuint>(integer(GL_ARRAY_BUFFER_BINDING));
  const GLuint framebuffer_ = static_cast<GLuint>(integer(GL_FRAMEBUFFER_BINDING));
};

// OpenGL ES 2.0 can't read a texture directly, so it is attached to a temporary framebuffer and
// its one pixel is read from there. This leaves framebuffer 0 bound, which the caller's
// BindingsKept puts right.
bool textureHolds(GLuint texture, const Rgba& colour) {
  // Asked before anything is attached, so that a deleted name counts as lost instead of raising a
  // GL error.
  if (!glIsTexture(texture)) return false;
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  // Starts as all zeros, which no colour from colourOf equals, as its alpha is 255. A read that
  // fails and writes nothing therefore counts as a mismatch.
  Rgba pixel{};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  glDeleteFramebuffers(1, &framebuffer);
  return pixel == colour;
}

// Compares the size only, as make gives the buffers no contents. It leaves the buffer bound and
// relies on the caller to restore the binding.
bool bufferHolds(GLuint buffer) {
  // Must come before the bind: in ES 2.0, binding an unused name would create a new buffer under
  // it.
  if (!glIsBuffer(buffer)) return false;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  GLint size = 0;
  glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  return size == kBufferBytes;
}

}  // namespace

extern "C" {

/// Textures of a colour each, buffers of 16 bytes and programs, in the current context: their
/// names, in that order.
JNIEXPORT jintArray JNICALL Java_com_quelm_player_rendering_AppObjects_make(JNIEnv* env, jclass,
                                                                            jint textures,
                                                                            jint buffers,
                                                                            jint programs) {
  const BindingsKept kept;
  std::vector<jint> names;
  for (int i = 0; i < textures; ++i) {
    GLuint name = 0;
    glGenTextures(1, &name);
    // A generated name becomes a texture object only at its first bind; until then glIsTexture
    // denies it.
    glBindTexture(GL_TEXTURE_2D, name);
    const Rgba colour = colourOf(i);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, colour.data());
    names.push_back(static_cast<jint>(name));
  }
  for (int i = 0; i < buffers; ++i) {
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    // The null pointer reserves the bytes without filling them.
    glBufferData(GL_ARRAY_BUFFER, kBufferBytes, nullptr, GL_STATIC_DRAW);
    names.push_back(static_cast<jint>(name));
  }
  // Programs come last and are neither compiled nor linked; their existence is all that intact
  // looks at.
  for (int i = 0; i < programs; ++i) names.push_back(static_cast<jint>(glCreateProgram()));
  const auto count = static_cast<jsize>(names.size());
  jintArray array = env->NewIntArray(count);
  // A null array means that NewIntArray failed and left an exception pending.
  if (array) env->SetIntArrayRegion(array, 0, count, names.data());
  return array;
}

/// How many of the objects that `make` gave are still what it made.
JNIEXPORT jint JNICALL Java_com_quelm_player_rendering_AppObjects_intact(JNIEnv* env, jclass,
                                                                         jintArray array,
                                                                         jint textures,
                                                                         jint buffers) {
  std::vector<jint> names(static_cast<std::size_t>(env->GetArrayLength(array)));
  env->GetIntArrayRegion(array, 0, static_cast<jsize>(names.size()), names.data());
  // One guard covers the whole loop, since the helpers below change the texture, buffer and
  // framebuffer bindings.
  const BindingsKept kept;
  int intact = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto name = static_cast<GLuint>(names[i]);
    const auto index = static_cast<int>(i);
    // The position decides the kind. With 2 textures and 3 buffers, indices 0 and 1 are textures,
    // 2 to 4 buffers, and whatever follows programs. The counts must thus be the ones given to
    // make.
    if (index < textures) {
      intact += textureHolds(name, colourOf(index)) ? 1 : 0;
    } else if (index < textures + buffers) {
      intact += bufferHolds(name) ? 1 : 0;
    } else {
      intact += glIsProgram(name) ? 1 : 0;
    }
  }
  return intact;
}

}  // extern "C"
