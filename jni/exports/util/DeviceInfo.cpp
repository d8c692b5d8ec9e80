/*
 * Reports the speed rating in BogoMIPS that the process-wide DeviceInfo instance holds, as a float
 * for Java.
 */
#include "ostrium/sys/DeviceInfo.h"

#include "com_quelm_util_DeviceInfo.h"
#include "viewer/bridge/Export.h"

using zembrit::sys::android::DeviceInfo;

JNIEXPORT jfloat JNICALL Java_com_quelm_util_DeviceInfo_getSpeedRatingBogoMIPS(JNIEnv* env,
                                                                               jclass) {
  return guarded(env, [] { return DeviceInfo::instance().speedRatingBogoMips(); });
}
