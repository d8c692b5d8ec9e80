/*
 * Lets Java implement a scene graph driver by pairing a Java object with a native JNIDriver. The
 * native side gets the Java object at creation, and Java keeps the returned handle for the two
 * teardown calls.
 */
#include "viewer/scenegraph/JNIDriver.h"

#include "com_quelm_player_scenegraph_drivers_JNIDriver.h"
#include "viewer/bridge/Export.h"

using scenegraph::drivers::JNIDriver;

JNIEXPORT jlong JNICALL Java_com_quelm_player_scenegraph_drivers_JNIDriver_alloc(JNIEnv* env,
                                                                                 jobject self) {
  // Being an instance method, alloc receives the Java driver as self and passes it to the
  // constructor.
  return guarded(env, [&] { return allocPeer<JNIDriver>(env, self); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_drivers_JNIDriver_delete(JNIEnv* env,
                                                                                 jclass,
                                                                                 jlong handle) {
  guarded(env, [&] { deletePeer<JNIDriver>(handle); });
}

JNIEXPORT void JNICALL Java_com_quelm_player_scenegraph_drivers_JNIDriver_destroy(JNIEnv* env,
                                                                                  jclass,
                                                                                  jlong handle) {
  // Tears down the driver but keeps the handle, so delete must still follow; the reverse order
  // would use a released handle.
  guarded(env, [&] { peer<JNIDriver>(handle)->destroy(); });
}
