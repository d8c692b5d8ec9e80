/*
 * Lets Java create a native GeoDriver and feed it two positions: its own location and that of the
 * device. They are set by separate calls, so one can be updated without resending the other.
 */
#include "core/scenegraph/drivers/GeoDriver.h"

#include "com_quelm_core_scenegraph_drivers_GeoDriver.h"
#include "viewer/bridge/Export.h"

using core::scenegraph::drivers::GeoDriver;

JNIEXPORT jlong JNICALL Java_com_quelm_core_scenegraph_drivers_GeoDriver_alloc(JNIEnv* env,
                                                                               jclass) {
  return guarded(env, [&] { return allocPeer<GeoDriver>(); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_GeoDriver_delete(JNIEnv* env, jclass,
                                                                               jlong handle) {
  guarded(env, [&] { deletePeer<GeoDriver>(handle); });
}

// The angles are jdouble because a jfloat near 123 degrees moves in steps of about 0.0000076,
// close to a metre on the ground. Latitude comes first, and a swap would still compile.
JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_GeoDriver_setLocation(
    JNIEnv* env, jclass, jlong handle, jdouble latitude, jdouble longitude, jfloat altitude) {
  guarded(env, [&] { peer<GeoDriver>(handle)->setLocation({latitude, longitude, altitude}); });
}

JNIEXPORT void JNICALL Java_com_quelm_core_scenegraph_drivers_GeoDriver_setDeviceLocation(
    JNIEnv* env, jclass, jlong handle, jdouble latitude, jdouble longitude, jfloat altitude) {
  guarded(env, [&] {
    peer<GeoDriver>(handle)->setDeviceLocation({latitude, longitude, altitude});
  });
}
