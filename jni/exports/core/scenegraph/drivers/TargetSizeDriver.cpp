/*
 * Creates a native TargetSizeDriver for Java and frees it again by handle.
 */
#include "core/scenegraph/drivers/TargetSizeDriver.h"

#include "com_quelm_core_scenegraph_drivers_TargetSizeDriver.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::drivers::TargetSizeDriver;

// Takes no settings, so the driver starts with the defaults of its constructor. The returned
// handle must go to delete once.
JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_drivers_TargetSizeDriver_alloc(JNIEnv* env,
                                                                                      jclass) {
  return guarded(env, [&] { return allocPeer<TargetSizeDriver>(); });
}

JNIEXPORT void JNICALL
Java_com_quelm_core_scenegraph_drivers_TargetSizeDriver_delete(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<TargetSizeDriver>(handle); });
}
