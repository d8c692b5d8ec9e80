/*
 * Pins a Java bitmap's pixels through the NDK and keeps the env and reference of the lock, as the
 * unlock needs both.
 */
#include "viewer/bridge/AndroidBitmapLock.h"

bool AndroidBitmapLock::lock(JNIEnv* env, jobject bitmap) {
  unlock();
  env_ = env;
  bitmap_ = bitmap;
  hasInfo_ = AndroidBitmap_getInfo(env, bitmap, &info_) == ANDROID_BITMAP_RESULT_SUCCESS;
  if (hasInfo_ &&
      AndroidBitmap_lockPixels(env, bitmap, &pixels_) != ANDROID_BITMAP_RESULT_SUCCESS) {
    pixels_ = nullptr;
  }
  return isLocked();
}

void AndroidBitmapLock::unlock() {
  // Tested before the fields are cleared, so a second call, or one after a failed lock, releases
  // nothing.
  if (isLocked()) AndroidBitmap_unlockPixels(env_, bitmap_);
  env_ = nullptr;
  bitmap_ = nullptr;
  hasInfo_ = false;
  pixels_ = nullptr;
}

AndroidBitmapLock::Kind AndroidBitmapLock::kind() const {
  if (isLocked() && info_.format == ANDROID_BITMAP_FORMAT_RGB_565) return Kind::RGB565;
  if (isLocked() && info_.format == ANDROID_BITMAP_FORMAT_RGBA_8888) return Kind::RGBA8888;
  return Kind::Other;
}
