#pragma once

#include <jni.h>

#include <memory>

#include "core/util/ImageData.h"
#include "ostrium/log/Log.h"
#include "viewer/bridge/LocalRef.h"

namespace util::jni {

/// A new bitmap, ARGB_8888 unless `rgb565`. Null, without a message, when a side is not positive,
/// when its bytes would not fit a buffer, and when Java cannot make it; the size is checked before
/// Java is asked.
LocalRef<> newBitmap(JNIEnv* env, int width, int height, bool rgb565);

/// A copy of a bitmap's pixels, as RGBA8888 or RGB565 without row padding. When the bitmap cannot
/// be read it logs why, with this level and tag, and returns null. Throws for any other format.
std::shared_ptr<core::util::ImageData> copyBitmap(JNIEnv* env, jobject bitmap,
                                                  zembrit::LogLevel level, const char* tag);

}  // namespace util::jni
