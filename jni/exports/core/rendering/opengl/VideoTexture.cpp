/*
 * Gives Java control of a native VideoTexture: creation with an optional Player, playback, size,
 * alpha layout, texture matrix and release. The texture is built as a shared object and returned
 * as a handle, through which the later static calls reach it. reset and destroy act on the living
 * object, while delete gives up the handle itself.
 */
#include "viewer/media/VideoTexture.h"

#include "com_quelm_core_rendering_opengl_VideoTexture.h"
#include "viewer/bridge/Export.h"

using core::model::Player;
using core::model::VideoTextureBase;
using core::rendering::opengl::VideoTexture;

JNIEXPORT jlong JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_alloc(
    JNIEnv* env, jobject self, jobject player, jboolean pauseWhenInvisible) {
  return guarded(env, [&] {
    // make_shared builds the concrete VideoTexture, but the handle is created from a pointer to
    // VideoTextureBase. The player goes through optionalPeer, so a texture can be made without
    // one, and self ties the native object to its Java counterpart.
    return newHandle<VideoTextureBase>(std::make_shared<VideoTexture>(
        env, self, optionalPeer<Player>(env, player), pauseWhenInvisible));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_delete(JNIEnv* env, jclass,
                                                                                jlong handle) {
  guarded(env, [&] { deletePeer<VideoTexture>(handle); });
}

// Leaves the handle in place, so a delete has to follow; the reverse order would reach through a
// freed handle.
JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_destroy(JNIEnv* env,
                                                                                 jclass,
                                                                                 jlong handle) {
  guarded(env, [&] { peer<VideoTexture>(handle)->destroy(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_reset(JNIEnv* env, jclass,
                                                                               jlong handle) {
  guarded(env, [&] { peer<VideoTexture>(handle)->reset(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_play(JNIEnv* env, jclass,
                                                                              jlong handle) {
  guarded(env, [&] { peer<VideoTexture>(handle)->play(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_setSize(
    JNIEnv* env, jclass, jlong handle, jint width, jint height) {
  guarded(env, [&] { peer<VideoTexture>(handle)->setSize(width, height); });
}

// Any nonzero jboolean counts as true when it becomes a bool.
JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_setSplitAlpha(
    JNIEnv* env, jclass, jlong handle, jboolean split) {
  guarded(env, [&] { peer<VideoTexture>(handle)->setSplitAlpha(split); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_VideoTexture_setTextureMatrix(
    JNIEnv* env, jclass, jlong handle, jfloatArray matrix) {
  guarded(env, [&] { peer<VideoTexture>(handle)->setTextureMatrix(toMatrix(env, matrix)); });
}
