/*
 * Lets Java create a native ConstantDriver, set its transform and read it back. Matrices cross the
 * border as float arrays: toMatrix converts on the way in and newMatrixArray on the way out.
 */
#include "core/scenegraph/drivers/ConstantDriver.h"

#include "com_quelm_core_scenegraph_drivers_ConstantDriver.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::drivers::ConstantDriver;

// Takes no matrix, so a driver holds its default transform until setTransform is called.
JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_drivers_ConstantDriver_alloc(JNIEnv* env,
                                                                                    jclass) {
  return guarded(env, [&] { return allocPeer<ConstantDriver>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_ConstantDriver_delete(JNIEnv* env,
                                                                                    jclass,
                                                                                    jlong handle) {
  guarded(env, [&] { deletePeer<ConstantDriver>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_ConstantDriver_setTransform(
    JNIEnv* env, jclass, jlong handle, jfloatArray matrix) {
  guarded(env, [&] { peer<ConstantDriver>(handle)->setTransform(toMatrix(env, matrix)); });
}

// Builds a new array from the driver's transform. Java may change that array freely; the driver
// changes only when it is passed to setTransform.
JNIEXPORT jfloatArray JNICALL Java_com_quelm_core_scenegraph_drivers_ConstantDriver_getTransform(
    JNIEnv* env, jclass, jlong handle) {
  return guarded(env,
                 [&] { return newMatrixArray(env, peer<ConstantDriver>(handle)->getTransform()); });
}
