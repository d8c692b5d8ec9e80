#pragma once

#include <jni.h>

namespace image {

/// A rectangle of a picture. One without area stands for the whole picture.
struct Crop {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A new opaque bitmap of the crop's size, or null, which is never logged. Rows of the crop that lie
// below the picture stay blank; anywhere else outside it, the crop fails.
jobject decodeJPEGToBitmap(JNIEnv* env, jbyteArray data, const Crop& crop, bool rgb565);
jobject decodePNGToBitmap(JNIEnv* env, jbyteArray data, const Crop& crop, bool rgb565);

}  // namespace image
