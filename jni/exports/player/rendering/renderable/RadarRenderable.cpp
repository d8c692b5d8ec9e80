/*
 * Lets Java drive a native radar display whose points are identified by strings. Java supplies
 * three bitmaps and a shader manager at creation, then adds or moves points by id and reports the
 * device's location and rotation. Choosing the focused point and showing it are separate steps.
 * All of these calls go through the handle from alloc and must come before delete.
 */
#include "core/rendering/opengl/renderables/RadarRenderable.h"

#include "com_quelm_player_rendering_renderable_RadarRenderable.h"
#include "viewer/bridge/Export.h"
#include "viewer/renderables/ImageTextures.h"

using core::rendering::opengl::shaders::GenericShaderManager;
using core::rendering::renderable::getMaterial;
using Radar = core::rendering::opengl::renderables::RadarRenderable<std::string>;

// Passed as the capacity of each radar built here; Java has no parameter to change it.
constexpr unsigned kCapacity = 200;

JNIEXPORT jlong JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_alloc(
    JNIEnv* env, jclass, jobject backgroundBitmap, jobject pointBitmap, jobject focusedBitmap,
    jobject shaderManager) {
  return guarded(env, [&] {
    // Java passes background, point, focused, but the native constructor takes point, focused,
    // background. The named locals keep the reordering visible; a mix-up of the materials would be
    // easy to miss.
    const auto point = getMaterial(env, pointBitmap);
    const auto focused = getMaterial(env, focusedBitmap);
    const auto background = getMaterial(env, backgroundBitmap);
    return allocPeer<Radar>(kCapacity, point, focused, background,
                            optionalPeer<GenericShaderManager>(env, shaderManager));
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_delete(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<Radar>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_reset(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] {
    // The lookup may come back empty, and reset then does nothing; the setters below dereference
    // their peer without such a test.
    if (const auto renderable = optionalPeer<Radar>(handle)) renderable->reset();
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_setSize(
    JNIEnv* env, jclass, jlong handle, jfloat width, jfloat height) {
  guarded(env, [&] { peer<Radar>(handle)->setSize(width, height); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_setPointSize(
    JNIEnv* env, jclass, jlong handle, jfloat size) {
  guarded(env, [&] { peer<Radar>(handle)->setPointSize(size); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_setPointLocation(
    JNIEnv* env, jclass, jlong handle, jstring id, jdouble latitude, jdouble longitude) {
  guarded(env, [&] {
    // The location has three components and Java gives two, so the third is fixed at 0: latitude
    // 52.5 and longitude 13.4 become {52.5, 13.4, 0}.
    peer<Radar>(handle)->setPointLocation(toString(env, id), {latitude, longitude, 0});
  });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_removeRadarPoint(
    JNIEnv* env, jclass, jlong handle, jstring id) {
  // Points are named by text and not by Java reference, so the id must spell the same string that
  // was given to setPointLocation.
  guarded(env, [&] { peer<Radar>(handle)->removeRadarPoint(toString(env, id)); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_setDeviceLocation(
    JNIEnv* env, jclass, jlong handle, jdouble latitude, jdouble longitude) {
  // Latitude comes before longitude, as in setPointLocation, but here they are two plain arguments
  // with no third component.
  guarded(env, [&] { peer<Radar>(handle)->setDeviceLocation(latitude, longitude); });
}

JNIEXPORT void JNICALL
Java_com_quelm_player_rendering_renderable_RadarRenderable_setDeviceRotationMatrix(
    JNIEnv* env, jclass, jlong handle, jfloatArray matrix) {
  // The Java float array is converted to a native matrix before the call, so the renderable never
  // handles the Java array.
  guarded(env, [&] { peer<Radar>(handle)->setDeviceRotationMatrix(toMatrix(env, matrix)); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_rendering_renderable_RadarRenderable_setFocusedPoint(
    JNIEnv* env, jclass, jlong handle, jstring id) {
  guarded(env, [&] { peer<Radar>(handle)->setFocusedPoint(toString(env, id)); });
}

JNIEXPORT void JNICALL
Java_com_quelm_player_rendering_renderable_RadarRenderable_setShowFocusedPoint(JNIEnv* env, jclass,
                                                                               jlong handle,
                                                                               jboolean show) {
  // Changes visibility only; which point has the focus is set by setFocusedPoint.
  guarded(env, [&] { peer<Radar>(handle)->setShowFocusedPoint(show); });
}
