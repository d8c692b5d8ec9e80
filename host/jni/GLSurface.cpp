/*
 * Gives Java a handle to a native GL surface and forwards its calls to it. The handle is the
 * object's address: create hands it out, the other calls turn it back into a pointer, and destroy
 * ends its life, after which the number must not be used. C++ exceptions are turned into Java ones
 * where a call may throw, as they must not cross into the VM. Pixels travel as ARGB words in Java
 * and as RGBA bytes here.
 */
#include "host/GLSurface.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <stdexcept>

#include "com_quelm_host_GLSurface.h"
#include "host/LiveNames.h"

namespace {

// A handle of 0 becomes a null pointer, which is how create is told to share with no other
// surface.
host::GLSurface* surfaceAt(jlong handle) {
  return reinterpret_cast<host::GLSurface*>(static_cast<std::intptr_t>(handle));
}

/// Hands a failure on to the Java caller.
template <typename Call>
auto throwingToJava(JNIEnv* env, Call call) -> decltype(call()) {
  try {
    return call();
  } catch (const std::exception& failure) {
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), failure.what());
    // The Java exception is only pending at this point, so a value is still due: 0 for a handle,
    // null for an array, nothing for a void call.
    return decltype(call())();
  }
}

// Red 1, green 2, blue 3 and alpha 255 become 0xFF010203, which is negative as a jint because
// alpha fills the top byte.
jint toArgb(const host::Rgba& pixel) {
  return pixel[3] << 24 | pixel[0] << 16 | pixel[1] << 8 | pixel[2];
}

// The reverse of toArgb. The cast keeps just the low eight bits, so the sign bits that a right
// shift of a negative word brings in do no harm.
host::Rgba fromArgb(jint pixel) {
  const auto byteAt = [pixel](int shift) { return static_cast<std::uint8_t>(pixel >> shift); };
  return {byteAt(16), byteAt(8), byteAt(0), byteAt(24)};
}

}  // namespace

JNIEXPORT jlong JNICALL Java_com_quelm_host_GLSurface_create(JNIEnv* env, jclass, jint width,
                                                             jint height, jlong shareWith) {
  return throwingToJava(env, [&] {
    return reinterpret_cast<std::intptr_t>(
        new host::GLSurface(width, height, surfaceAt(shareWith)));
  });
}

// Deleting the null pointer of a 0 handle does nothing.
JNIEXPORT void JNICALL Java_com_quelm_host_GLSurface_destroy(JNIEnv*, jclass, jlong handle) {
  delete surfaceAt(handle);
}

JNIEXPORT void JNICALL Java_com_quelm_host_GLSurface_bind(JNIEnv* env, jclass, jlong handle) {
  throwingToJava(env, [&] { surfaceAt(handle)->makeCurrent(); });
}

JNIEXPORT void JNICALL Java_com_quelm_host_GLSurface_swap(JNIEnv* env, jclass, jlong handle) {
  throwingToJava(env, [&] { surfaceAt(handle)->swapBuffers(); });
}

JNIEXPORT void JNICALL Java_com_quelm_host_GLSurface_releaseCurrent(JNIEnv*, jclass) {
  host::GLSurface::releaseCurrent();
}

JNIEXPORT jintArray JNICALL Java_com_quelm_host_GLSurface_read(JNIEnv* env, jclass, jlong handle) {
  return throwingToJava(env, [&] {
    const std::vector<host::Rgba> pixels = surfaceAt(handle)->readPixels();
    std::vector<jint> words(pixels.size());
    std::ranges::transform(pixels, words.begin(), toArgb);
    const auto count = static_cast<jsize>(words.size());
    jintArray array = env->NewIntArray(count);
    // On failure NewIntArray returns null with an OutOfMemoryError pending, and null then goes
    // back to Java.
    if (array) env->SetIntArrayRegion(array, 0, count, words.data());
    return array;
  });
}

// Reading an error also clears it, so a second call tells of a different one or of none.
JNIEXPORT jint JNICALL Java_com_quelm_host_GLSurface_takeError(JNIEnv*, jclass) {
  return static_cast<jint>(glGetError());
}

JNIEXPORT void JNICALL Java_com_quelm_host_GLSurface_fillExternalTexture(JNIEnv* env, jclass,
                                                                         jint name, jint width,
                                                                         jint height,
                                                                         jintArray array) {
  throwingToJava(env, [&] {
    const jsize count = array ? env->GetArrayLength(array) : 0;
    // The test for 0 refuses a null or empty array even where a width or height of 0 would make
    // the product match. The product is 64 bits wide so that large sizes can't wrap round to a
    // small count.
    if (count == 0 || count != jlong{width} * height) {
      throw std::invalid_argument("the pixels do not match the size");
    }
    std::vector<jint> words(count);
    env->GetIntArrayRegion(array, 0, count, words.data());
    std::vector<host::Rgba> pixels(count);
    std::ranges::transform(words, pixels.begin(), fromArgb);
    host::fillExternalTexture(name, width, height, pixels.data());
  });
}

JNIEXPORT jintArray JNICALL Java_com_quelm_host_GLSurface_countLiveNames(JNIEnv* env, jclass) {
  const host::LiveNames names = host::countLiveNames();
  // Java receives bare numbers, so their order is the contract: textures, buffers, programs,
  // framebuffers, renderbuffers.
  const jint counts[] = {names.textures, names.buffers, names.programs, names.framebuffers,
                         names.renderbuffers};
  const auto size = static_cast<jsize>(std::size(counts));
  jintArray array = env->NewIntArray(size);
  if (array) env->SetIntArrayRegion(array, 0, size, counts);
  return array;
}
