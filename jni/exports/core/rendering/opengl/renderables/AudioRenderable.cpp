/*
 * Creates a native AudioRenderableBase for Java and lets Java play it, pause it and ask whether it
 * is playing. alloc gathers the player, the shader manager and three overlays from their Java
 * objects and passes them to one factory call. delete takes the raw handle, whereas the playback
 * calls are instance methods that find the native object from the Java object itself.
 */
#include "com_quelm_core_rendering_opengl_renderables_AudioRenderable.h"
#include "core/rendering/opengl/shaders/GenericShaderManager.h"
#include "viewer/bridge/Export.h"
#include "viewer/media/AudioRenderableBase.h"
#include "viewer/media/Player.h"

using core::model::Player;
using core::rendering::AbstractRenderable;
using core::rendering::opengl::renderables::AudioRenderableBase;
using core::rendering::opengl::shaders::GenericShaderManager;

JNIEXPORT jlong JNICALL Java_com_quelm_core_rendering_opengl_renderables_AudioRenderable_alloc(
    JNIEnv* env, jclass, jobject player, jobject shaderManager, jobject stoppedOverlay,
    jobject playingOverlay, jobject openingOverlay, jboolean autoPause, jboolean autoPlay) {
  return guarded(env, [&] {
    return newHandle(AudioRenderableBase::create(
        optionalPeer<Player>(env, player), optionalPeer<GenericShaderManager>(env, shaderManager),
        {.stoppedOverlay = optionalPeer<AbstractRenderable>(env, stoppedOverlay),
         .playingOverlay = optionalPeer<AbstractRenderable>(env, playingOverlay),
         .openingOverlay = optionalPeer<AbstractRenderable>(env, openingOverlay),
         .autoPause = autoPause != JNI_FALSE,
         .autoPlay = autoPlay != JNI_FALSE}));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_rendering_opengl_renderables_AudioRenderable_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<AudioRenderableBase>(handle); });
}

JNIEXPORT jboolean JNICALL
Java_com_quelm_core_rendering_opengl_renderables_AudioRenderable_isPlaying(JNIEnv* env,
                                                                           jobject self) {
  return guarded(env, [&] { return peer<AudioRenderableBase>(env, self)->isPlaying(); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_rendering_opengl_renderables_AudioRenderable_play(JNIEnv* env, jobject self) {
  guarded(env, [&] { peer<AudioRenderableBase>(env, self)->play(); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_rendering_opengl_renderables_AudioRenderable_pause(JNIEnv* env, jobject self) {
  guarded(env, [&] { peer<AudioRenderableBase>(env, self)->pause(); });
}
