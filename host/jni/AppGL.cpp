/*
 * Lets Java make, fill and draw textures through the drawing helpers in host::app, all in whatever
 * context is current on the calling thread. Upload and drawing act on the bound texture, so the
 * order of calls matters. Bad sizes and drawing failures reach Java as exceptions.
 */
#include <algorithm>
#include <vector>

#include "com_quelm_host_AppGL.h"
#include "host/AppDrawing.h"

JNIEXPORT jint JNICALL Java_com_quelm_host_AppGL_genTexture(JNIEnv*, jclass) {
  return static_cast<jint>(host::app::makeTextureName());
}

JNIEXPORT void JNICALL Java_com_quelm_host_AppGL_texImage2D(JNIEnv* env, jclass, jint width,
                                                            jint height, jintArray array) {
  const jsize count = array ? env->GetArrayLength(array) : 0;
  // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32. A null array counts as
  // 0 pixels and is refused too, since both sides are positive.
  if (width <= 0 || height <= 0 || count != jlong{width} * height) {
    env->ThrowNew(env->FindClass("java/lang/IllegalArgumentException"),
                  "the pixels do not match the size");
    // ThrowNew only leaves the exception pending, so the code has to return by itself.
    return;
  }
  std::vector<jint> words(count);
  env->GetIntArrayRegion(array, 0, count, words.data());
  std::vector<host::Rgba> pixels(count);
  std::ranges::transform(words, pixels.begin(), [](jint pixel) {
    const auto byteAt = [pixel](int shift) { return static_cast<std::uint8_t>(pixel >> shift); };
    return host::Rgba{byteAt(16), byteAt(8), byteAt(0), byteAt(24)};
  });
  host::app::uploadToBoundTexture(width, height, pixels.data());
}

JNIEXPORT void JNICALL Java_com_quelm_host_AppGL_drawTexture(JNIEnv* env, jclass, jint left,
                                                             jint top, jint width, jint height) {
  try {
    host::app::drawBoundTexture(left, top, width, height);
  } catch (const std::exception& failure) {
    env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), failure.what());
  }
}
