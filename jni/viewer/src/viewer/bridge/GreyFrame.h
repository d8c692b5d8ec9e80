#pragma once

#include <jni.h>

#include "ostrium/img/Image.h"
#include "viewer/bridge/Arrays.h"

namespace util::jni {

/// A byte array as a grey image for the length of a scope. Throws unless the size is positive and
/// the array holds it.
class GreyFrame {
 public:
  GreyFrame(JNIEnv* env, jbyteArray array, jint width, jint height,
            ScopedBytes::Access access = ScopedBytes::Access::Read)
      : bytes_(env, array, checkedPixelCount(width, height), access),
        image_(bytes_.data(), width, height, width) {}

  const zembrit::img::GreyImage& image() const { return image_; }

 private:
  ScopedBytes bytes_;
  zembrit::img::GreyImage image_;
};

}  // namespace util::jni
