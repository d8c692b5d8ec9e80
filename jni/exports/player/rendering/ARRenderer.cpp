/*
 * Bridges the Java renderer to the native ARRenderer, which receives the surface events, the
 * per-frame draw call and the camera settings. Java creates it with a camera manager and then
 * drives it through a handle. The getters travel the other way: they wrap native objects owned by
 * the renderer's scene in Java objects, so Java can build on the same graph that the renderer
 * uses. Picking also returns Java objects, converted from native results. No call may use the
 * handle after delete.
 */
#include "viewer/ARRenderer.h"

#include "com_quelm_player_rendering_ARRenderer.h"
#include "viewer/bridge/Export.h"
#include "viewer/scenegraph/JNINode.h"
#include "viewer/view/JavaPickResult.h"

using scenegraph::kNodeClass;

JNIEXPORT jlong JNICALL Java_com_quelm_player_rendering_ARRenderer_alloc(JNIEnv* env, jclass,
                                                                         jobject manager) {
  return guarded(env, [&] {
    // The manager is a Java object, so its native CameraRenderManager is looked up through env
    // before the renderer is constructed with it.
    return allocPeer<ARRenderer>(optionalPeer<camera::CameraRenderManager>(env, manager));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_delete(JNIEnv* env, jclass,
                                                                         jlong handle) {
  // Surface teardown is a separate entry point, and this wrapper does not call onSurfaceDestroyed
  // itself.
  guarded(env, [&] { deletePeer<ARRenderer>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_onSurfaceCreated(JNIEnv* env,
                                                                                   jclass,
                                                                                   jlong handle) {
  guarded(env, [&] { peer<ARRenderer>(handle)->onSurfaceCreated(); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_onSurfaceChanged(
    JNIEnv* env, jclass, jlong handle, jint width, jint height) {
  // Width and height are both jint, so their order must match the native method; the compiler
  // would accept them swapped.
  guarded(env, [&] { peer<ARRenderer>(handle)->onSurfaceChanged(width, height); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_onSurfaceDestroyed(JNIEnv* env,
                                                                                     jclass,
                                                                                     jlong handle) {
  guarded(env, [&] { peer<ARRenderer>(handle)->onSurfaceDestroyed(); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_onDrawFrame(JNIEnv* env, jclass,
                                                                              jlong handle,
                                                                              jlong timestamp) {
  // The timestamp is forwarded without any unit conversion, so Java must supply it in the unit
  // that the native renderer works with.
  guarded(env, [&] { peer<ARRenderer>(handle)->onDrawFrame(timestamp); });
}

JNIEXPORT jlong JNICALL Java_com_quelm_player_rendering_ARRenderer_selectCameraFrame(
    JNIEnv* env, jclass, jlong handle, jlong timestamp) {
  // The chosen value goes back to Java as a jlong. Nothing here feeds it into onDrawFrame, so any
  // link between the two calls is up to the Java caller.
  return guarded(env, [&] { return peer<ARRenderer>(handle)->selectCameraFrame(timestamp); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_setNearAndFarPlane(
    JNIEnv* env, jclass, jlong handle, jfloat near, jfloat far) {
  // Sets the two planes directly, near first; no check that near is smaller than far is made at
  // this level.
  guarded(env, [&] { peer<ARRenderer>(handle)->setNearAndFarPlane(near, far); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_setNearAndFarPlaneRange(
    JNIEnv* env, jclass, jlong handle, jfloat min, jfloat max) {
  // Takes limits, min before max, instead of the planes themselves, which go through
  // setNearAndFarPlane.
  guarded(env, [&] { peer<ARRenderer>(handle)->setNearAndFarPlaneRange(min, max); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_setCameraEnabled(
    JNIEnv* env, jclass, jlong handle, jboolean enabled) {
  guarded(env, [&] { peer<ARRenderer>(handle)->setCameraEnabled(enabled); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_setCameraBrightness(
    JNIEnv* env, jclass, jlong handle, jfloat brightness, jint duration, jint delay) {
  // Duration and delay are both jint and follow the brightness in that order; exchanging them
  // would compile but change the timing.
  guarded(env, [&] { peer<ARRenderer>(handle)->setCameraBrightness(brightness, duration, delay); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_ARRenderer_setProcessingCamera(
    JNIEnv* env, jclass, jlong handle, jboolean processing, jboolean lite) {
  // Two separate flags are forwarded together, so Java must state the lite choice even when it
  // turns processing off.
  guarded(env, [&] { peer<ARRenderer>(handle)->setProcessingCamera(processing, lite); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_getGenericShaderManager(
    JNIEnv* env, jclass, jlong handle) {
  return guarded(env, [&] {
    // The Java class is named by its slash-separated JNI path. The compiler cannot check this
    // string, so moving or renaming the Java class requires the same change here.
    return newPeer(env, peer<ARRenderer>(handle)->genericShaderManager(),
                   "com/quelm/core/rendering/opengl/shaders/GenericShaderManager");
  });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_getSceneGraph(JNIEnv* env,
                                                                                   jclass,
                                                                                   jlong handle) {
  return guarded(env, [&] {
    // As with the shader manager, the class path is a literal that has to stay in step with the
    // Java package.
    return newPeer(env, peer<ARRenderer>(handle)->sceneGraph(),
                   "com/quelm/core/scenegraph/SceneGraph");
  });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_getCameraNode(JNIEnv* env,
                                                                                   jclass,
                                                                                   jlong handle) {
  // The camera is handed out as an ordinary scene node. All five node getters share kNodeClass, so
  // Java sees one wrapper type whichever node it asks for.
  return guarded(env, [&] { return newPeer(env, peer<ARRenderer>(handle)->camera(), kNodeClass); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_getWorldNode(JNIEnv* env,
                                                                                  jclass,
                                                                                  jlong handle) {
  return guarded(env,
                 [&] { return newPeer(env, peer<ARRenderer>(handle)->worldNode(), kNodeClass); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_getDetachNode(JNIEnv* env,
                                                                                   jclass,
                                                                                   jlong handle) {
  // The detach node is fetched separately from the world node, so content attached to one is not
  // added to the other by this layer.
  return guarded(env,
                 [&] { return newPeer(env, peer<ARRenderer>(handle)->detachNode(), kNodeClass); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_getScreenNode(JNIEnv* env,
                                                                                   jclass,
                                                                                   jlong handle) {
  return guarded(env,
                 [&] { return newPeer(env, peer<ARRenderer>(handle)->screenNode(), kNodeClass); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_getUINode(JNIEnv* env, jclass,
                                                                               jlong handle) {
  // Like the screen node, this is returned as a plain node wrapper; the class name carries no hint
  // of its role, so callers must remember which getter it came from.
  return guarded(env, [&] { return newPeer(env, peer<ARRenderer>(handle)->uiNode(), kNodeClass); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_pick(JNIEnv* env, jclass,
                                                                          jlong handle, jfloat x,
                                                                          jfloat y, jfloat scale) {
  // The native result is turned into a Java object inside the guarded body. The coordinates and
  // scale are not converted here, so they must already be in the space that ARRenderer::pick
  // expects.
  return guarded(
      env, [&] { return view::newPickResult(env, peer<ARRenderer>(handle)->pick(x, y, scale)); });
}

JNIEXPORT jobject JNICALL Java_com_quelm_player_rendering_ARRenderer_pickFocused(JNIEnv* env,
                                                                                 jclass,
                                                                                 jlong handle) {
  // Needs no coordinates, and uses the same converter as pick, so Java can handle both results
  // with the same code.
  return guarded(env,
                 [&] { return view::newPickResult(env, peer<ARRenderer>(handle)->pickFocused()); });
}
