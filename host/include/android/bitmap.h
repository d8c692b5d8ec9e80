/*
 * Declares the calls through which native code reads a bitmap's description and reaches its
 * pixels. A call returns one of the result codes below, so a caller checks it before using what
 * was filled in.
 */
#pragma once

#include <jni.h>

#include <cstdint>

// Native access to the stand-in for android.graphics.Bitmap.

enum {
  ANDROID_BITMAP_RESULT_SUCCESS = 0,
  ANDROID_BITMAP_RESULT_BAD_PARAMETER = -1,
};

enum {
  ANDROID_BITMAP_FORMAT_RGBA_8888 = 1,
  ANDROID_BITMAP_FORMAT_RGB_565 = 4,
};

struct AndroidBitmapInfo {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t stride;  ///< In bytes.
  std::int32_t format;
  std::uint32_t flags;
};

extern "C" {

int AndroidBitmap_getInfo(JNIEnv* env, jobject bitmap, AndroidBitmapInfo* info);
int AndroidBitmap_lockPixels(JNIEnv* env, jobject bitmap, void** pixels);
int AndroidBitmap_unlockPixels(JNIEnv* env, jobject bitmap);
}
