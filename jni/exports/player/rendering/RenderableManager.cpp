/*
 * Builds renderables natively and returns them to Java as ready-made wrapper objects instead of
 * raw handles. Each factory resolves the shader manager from its Java object, creates the
 * renderable, and wraps it under one common Java class. It keeps no state between calls.
 */
#include "com_quelm_player_rendering_RenderableManager.h"
#include "viewer/bridge/Export.h"
#include "viewer/renderables/Factories.h"

using namespace core::rendering::renderable;
using core::model::TextureBase;
using core::rendering::opengl::shaders::GenericShaderManager;

// JNI path of the Java wrapper used for every renderable made here; it must follow any rename of
// that class.
constexpr char kRenderableClass[] = "com/quelm/core/rendering/AbstractRenderable";

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_RenderableManager_createTextureRenderable(
    JNIEnv* env, jclass, jobject texture, jobject shaderManager, jboolean premultipliedAlpha,
    jfloat width, jfloat height) {
  return guarded(env, [&] {
    const auto manager = optionalPeer<GenericShaderManager>(env, shaderManager);
    // Width and height are passed last and in that order, after the premultiplied-alpha flag.
    const auto quad = createTextureRenderable(optionalPeer<TextureBase>(env, texture), manager,
                                              premultipliedAlpha, width, height);
    return newPeer(env, quad, kRenderableClass);
  });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_RenderableManager_createModelRenderable(
    JNIEnv* env, jclass, jstring path, jobject shaderManager) {
  return guarded(env, [&] {
    const auto manager = optionalPeer<GenericShaderManager>(env, shaderManager);
    // The path is converted to a native string first; the size is not a parameter here, unlike in
    // the other two factories.
    return newPeer(env, createModelRenderable(toString(env, path), manager), kRenderableClass);
  });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_RenderableManager_createEmptyRenderable(
    JNIEnv* env, jclass, jobject shaderManager, jfloat width, jfloat height) {
  return guarded(env, [&] {
    const auto manager = optionalPeer<GenericShaderManager>(env, shaderManager);
    return newPeer(env, createEmptyRenderable(manager, width, height), kRenderableClass);
  });
}
