/*
 * Converts an NV21 camera frame from a Java byte array into the pixels of an Android bitmap.
 */
#include "com_quelm_util_ImageConversionUtil.h"
#include "ostrium/img/Yuv.h"
#include "viewer/bridge/AndroidBitmapLock.h"
#include "viewer/bridge/Export.h"

using namespace zembrit::img;

JNIEXPORT void JNICALL Java_com_quelm_util_ImageConversionUtil_convertNV21toRGB565(
    JNIEnv* env, jclass, jbyteArray nv21, jint width, jint height, jobject target) {
  quietlyGuarded(env, [&] {
    const std::size_t lumaBytes = checkedPixelCount(width, height);
    // For 640 x 480 this is 307200 bytes of luma and 640 * 240 = 153600 of chroma, 460800 in all.
    const ScopedBytes frame(env, nv21, lumaBytes + width * (height / 2));
    const GreyImage luma(frame.data(), width, height, width);
    const GreyImage chroma(frame.data() + lumaBytes, width, height / 2, width);
    const AndroidBitmapLock lock(env, target);
    // Without an RGB565 view of the bitmap, nothing is converted.
    if (PairImage view; lock.viewAsRGB565(view)) convertNV21ToRGB565(luma, chroma, view);
  });
}
