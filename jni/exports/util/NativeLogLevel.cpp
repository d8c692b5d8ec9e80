/*
 * Hands the level from Java to the native log as a plain int.
 */
#include "com_quelm_util_NativeLogLevel.h"
#include "ostrium/log/Log.h"
#include "viewer/bridge/Export.h"

JNIEXPORT void JNICALL Java_com_quelm_util_NativeLogLevel_set(JNIEnv* env, jclass, jint level) {
  guarded(env, [&] { zembrit::setLogLevel(level); });
}
