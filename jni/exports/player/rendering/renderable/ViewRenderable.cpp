/*
 * Ties a Java view renderable to its native counterpart, which receives bitmaps from Java and uses
 * them as texture content. The native object is given its Java owner at creation, so the link runs
 * both ways. Two further functions work on raw GL texture names through the current GL context and
 * take no handle.
 */
#include "viewer/renderables/ViewRenderable.h"

#include "com_quelm_player_rendering_renderable_ViewRenderable.h"
#include "viewer/bridge/Bitmaps.h"
#include "viewer/bridge/Export.h"

using core::rendering::AbstractRenderable;
using core::rendering::opengl::GLContext;
using core::rendering::opengl::shaders::GenericShaderManager;
using core::rendering::renderable::ViewRenderable;

// This is an instance method on the Java side, so JNI passes the object itself as self, which the
// native constructor receives along with env.
JNIEXPORT jlong JNICALL Java_com_quelm_player_rendering_renderable_ViewRenderable_alloc(
    JNIEnv* env, jobject self, jobject shaderManager, jobject placeholder) {
  return guarded(env, [&] {
    const auto manager = optionalPeer<GenericShaderManager>(env, shaderManager);
    return allocPeer<ViewRenderable>(env, self, manager,
                                     optionalPeer<AbstractRenderable>(env, placeholder));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_ViewRenderable_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<ViewRenderable>(handle); });
}

JNIEXPORT void JNICALL
Java_com_quelm_player_rendering_renderable_ViewRenderable_reset(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] {
    if (const auto renderable = optionalPeer<ViewRenderable>(handle)) renderable->reset();
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_ViewRenderable_destroy(
    JNIEnv* env, jclass, jlong handle) {
  // Runs the object's own teardown but does not release the handle; as it needs a live peer, it
  // has to be called before delete.
  guarded(env, [&] { peer<ViewRenderable>(handle)->destroy(); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_ViewRenderable_setAspectRatio(
    JNIEnv* env, jclass, jlong handle, jfloat ratio) {
  guarded(env, [&] { peer<ViewRenderable>(handle)->setAspectRatio(ratio); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_ViewRenderable_updateTexture(
    JNIEnv* env, jclass, jlong handle, jobject bitmap) {
  guarded(env, [&] {
    // The pixels are copied out of the Java bitmap first. If no copy results, the update is
    // skipped and the peer is not touched; the log level and tag are handed to the copy helper.
    const auto image = copyBitmap(env, bitmap, zembrit::LogLevel::Error, "ViewRenderableJNI");
    if (image) peer<ViewRenderable>(handle)->updateTexture(*image);
  });
}

JNIEXPORT void JNICALL
Java_com_quelm_player_rendering_renderable_ViewRenderable_glBindTextureInContext(JNIEnv* env,
                                                                                 jclass,
                                                                                 jint name) {
  // Binds to texture unit 0 as a 2D texture. A GL context is current per thread, so this must be
  // called on the thread where the context that owns the name is current.
  guarded(env, [&] { GLContext::requireCurrent()->bindTexture(GL_TEXTURE0, GL_TEXTURE_2D, name); });
}

JNIEXPORT void JNICALL
Java_com_quelm_player_rendering_renderable_ViewRenderable_glDeleteTextureInContext(JNIEnv* env,
                                                                                   jclass,
                                                                                   jint name) {
  // The name must come from the current context or one sharing with it, because texture names have
  // no meaning elsewhere.
  guarded(env, [&] { GLContext::requireCurrent()->deleteTexture(name); });
}
