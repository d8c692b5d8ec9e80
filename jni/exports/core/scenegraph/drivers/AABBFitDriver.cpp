/*
 * Lets Java create and steer a native AABBFitDriver. alloc takes the camera and the timeline from
 * a renderer, so that renderer's native object has to exist first. After that Java reads and
 * writes zoom, panning, yaw and pitch by handle, and switches the driver's limits and bounce
 * behaviour. delete frees the driver and ends the use of its handle.
 */
#include "core/scenegraph/drivers/AABBFitDriver.h"

#include "com_quelm_core_scenegraph_drivers_AABBFitDriver.h"
#include "viewer/ARRenderer.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::drivers::AABBFitDriver;
using core::scenegraph::drivers::Orientation;

JNIEXPORT jlong JNICALL
Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_alloc(JNIEnv* env, jclass, jobject renderer) {
  return guarded(env, [&] {
    // Looked up once because two of the constructor arguments, the camera and the timeline, come
    // from it; this keeps both from the same renderer.
    const auto owner = peer<ARRenderer>(env, renderer);
    // Distance and orientation are not open to Java at creation: a driver made here starts with
    // kDefaultDistance and Orientation::Upright.
    return allocPeer<AABBFitDriver>(owner->camera(), AABBFitDriver::kDefaultDistance,
                                    Orientation::Upright, owner->timeline());
  });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_delete(JNIEnv* env,
                                                                                   jclass,
                                                                                   jlong handle) {
  guarded(env, [&] { deletePeer<AABBFitDriver>(handle); });
}

JNIEXPORT jfloat JNICALL
Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_getZoom(JNIEnv* env, jclass, jlong handle) {
  return guarded(env, [&] { return peer<AABBFitDriver>(handle)->zoom(); });
}

// The velocity travels with the value and hold is passed on unchanged, so the driver itself
// decides how the two affect the zoom.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_setZoom(
    JNIEnv* env, jclass, jlong handle, jfloat zoom, jfloat velocity, jboolean hold) {
  guarded(env, [&] { peer<AABBFitDriver>(handle)->setZoom(zoom, velocity, hold); });
}

// Java gets the panning as a float array, whereas setPanning takes x and y as separate arguments.
JNIEXPORT jfloatArray JNICALL
Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_getPanning(JNIEnv* env, jclass, jlong handle) {
  return guarded(env, [&] { return newFloatArray(env, peer<AABBFitDriver>(handle)->panning()); });
}

// Four floats in a row have the same type, so the compiler cannot notice a swap. The order is both
// positions first, then both velocities.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_setPanning(
    JNIEnv* env, jclass, jlong handle, jfloat x, jfloat y, jfloat velocityX, jfloat velocityY,
    jboolean hold) {
  guarded(env, [&] { peer<AABBFitDriver>(handle)->setPanning(x, y, velocityX, velocityY, hold); });
}

JNIEXPORT jfloat JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_getYaw(JNIEnv* env,
                                                                                     jclass,
                                                                                     jlong handle) {
  return guarded(env, [&] { return peer<AABBFitDriver>(handle)->yaw(); });
}

// The unnamed jfloat keeps the Java signature in line with setZoom, value then extra float then
// hold, but is not used: a call with 0.5, 2.0 and true reaches the driver as setYaw(0.5, true).
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_setYaw(
    JNIEnv* env, jclass, jlong handle, jfloat yaw, jfloat, jboolean hold) {
  guarded(env, [&] { peer<AABBFitDriver>(handle)->setYaw(yaw, hold); });
}

JNIEXPORT jfloat JNICALL
Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_getPitch(JNIEnv* env, jclass, jlong handle) {
  return guarded(env, [&] { return peer<AABBFitDriver>(handle)->pitch(); });
}

// Drops its second float in the same way as setYaw, so only the pitch and hold have an effect.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_setPitch(
    JNIEnv* env, jclass, jlong handle, jfloat pitch, jfloat, jboolean hold) {
  guarded(env, [&] { peer<AABBFitDriver>(handle)->setPitch(pitch, hold); });
}

JNIEXPORT jboolean JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_allowsYawAndPitch(
    JNIEnv* env, jclass, jlong handle) {
  return guarded(env, [&] { return peer<AABBFitDriver>(handle)->allowsYawAndPitch(); });
}

// Changes a permission, not an angle; allowsYawAndPitch reads it back.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_setAllowsYawAndPitch(
    JNIEnv* env, jclass, jlong handle, jboolean allow) {
  guarded(env, [&] { peer<AABBFitDriver>(handle)->setAllowsYawAndPitch(allow); });
}

// Zoom and panning bounce are set apart, so one can be on while the other is off.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_setBounceZoom(
    JNIEnv* env, jclass, jlong handle, jboolean bounce) {
  guarded(env, [&] { peer<AABBFitDriver>(handle)->setBounceZoom(bounce); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_AABBFitDriver_setBouncePanning(
    JNIEnv* env, jclass, jlong handle, jboolean bounce) {
  guarded(env, [&] { peer<AABBFitDriver>(handle)->setBouncePanning(bounce); });
}
