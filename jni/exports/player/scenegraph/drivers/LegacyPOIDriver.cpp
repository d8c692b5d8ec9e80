/*
 * Lets a Java object own a native LegacyPOIDriver: alloc makes the peer for it, and the later
 * calls are static and find the driver through the handle they are given. The three arrays of a
 * transformation become matrices on the way in.
 */
#include "viewer/scenegraph/LegacyPOIDriver.h"

#include "com_quelm_player_scenegraph_drivers_LegacyPOIDriver.h"
#include "viewer/bridge/Export.h"

using scenegraph::drivers::LegacyPOIDriver;

JNIEXPORT jlong JNICALL
Java_com_quelm_player_scenegraph_drivers_LegacyPOIDriver_alloc(JNIEnv* env, jobject self) {
  return guarded(env, [&] { return allocPeer<LegacyPOIDriver>(env, self); });
}

JNIEXPORT void JNICALL
Java_com_quelm_player_scenegraph_drivers_LegacyPOIDriver_delete(JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { deletePeer<LegacyPOIDriver>(handle); });
}

JNIEXPORT void JNICALL
Java_com_quelm_player_scenegraph_drivers_LegacyPOIDriver_setPOITransformation(
    JNIEnv* env, jclass, jlong handle, jfloatArray translation, jfloatArray rotation,
    jfloatArray scale, jint type) {
  guarded(env, [&] {
    peer<LegacyPOIDriver>(handle)->setPOITransformation(
        toMatrix(env, translation), toMatrix(env, rotation), toMatrix(env, scale), type);
  });
}

// Runs the driver's own destroy() and keeps the handle in use, so it has to come before delete.
JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_drivers_LegacyPOIDriver_destroy(
    JNIEnv* env, jclass, jlong handle) {
  guarded(env, [&] { peer<LegacyPOIDriver>(handle)->destroy(); });
}
