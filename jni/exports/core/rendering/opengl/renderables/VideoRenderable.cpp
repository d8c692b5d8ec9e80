/*
 * Creates a native VideoRenderable for Java from a player, a video texture, a shader manager and
 * overlays for four playback states. The inputs arrive as Java objects and are turned into native
 * ones before the factory runs. A preview renderable can be set later through the handle, until
 * delete frees it.
 */
#include "viewer/media/VideoRenderable.h"

#include "com_quelm_core_rendering_opengl_renderables_VideoRenderable.h"
#include "core/rendering/opengl/shaders/GenericShaderManager.h"
#include "viewer/bridge/Export.h"

using core::model::Player;
using core::rendering::AbstractRenderable;
using core::rendering::opengl::VideoTexture;
using core::rendering::opengl::renderables::VideoRenderable;
using core::rendering::opengl::shaders::GenericShaderManager;

JNIEXPORT jlong JNICALL Java_com_quelm_core_rendering_opengl_renderables_VideoRenderable_alloc(
    JNIEnv* env, jclass, jobject player, jobject videoTexture, jobject shaderManager,
    jobject idleOverlay, jobject doneOverlay, jobject openingOverlay, jobject bufferingOverlay,
    jboolean autoPlay) {
  return guarded(env, [&] {
    // The references are looked up with optionalPeer, so an absent one is left to create to deal
    // with. Naming the overlay fields keeps four values of the same type from being mixed up.
    return newHandle(VideoRenderable::create(
        optionalPeer<Player>(env, player), optionalPeer<VideoTexture>(env, videoTexture),
        optionalPeer<GenericShaderManager>(env, shaderManager),
        {.idleOverlay = optionalPeer<AbstractRenderable>(env, idleOverlay),
         .doneOverlay = optionalPeer<AbstractRenderable>(env, doneOverlay),
         .openingOverlay = optionalPeer<AbstractRenderable>(env, openingOverlay),
         .bufferingOverlay = optionalPeer<AbstractRenderable>(env, bufferingOverlay),
         .autoPlay = autoPlay != JNI_FALSE}));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_renderables_VideoRenderable_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<VideoRenderable>(handle); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_rendering_opengl_renderables_VideoRenderable_setPreviewRenderable(
    JNIEnv* env, jclass, jlong handle, jobject renderable) {
  guarded(env, [&] {
    // Uses the optional lookup for the argument but the plain one for the receiver: the preview
    // may be absent, the VideoRenderable may not.
    peer<VideoRenderable>(handle)->setPreviewRenderable(
        optionalPeer<AbstractRenderable>(env, renderable));
  });
}
