#pragma once

#include "core/scenegraph/DriverBase.h"
#include "viewer/bridge/JavaObject.h"

namespace scenegraph::drivers {

/// A driver whose matrix its Java object computes. It gives the identity when Java throws or
/// returns fewer than 16 floats, and after `destroy`.
class JNIDriver : public core::scenegraph::DriverBase {
 public:
  /// Throws when the object has no `transform` method.
  JNIDriver(JNIEnv* env, jobject self);

  void destroy() { javaObject_.release(); }

  Eigen::Matrix4f transform(const core::scenegraph::FrameParameters& parameters,
                            const core::scenegraph::FrameItem& item) const override;

 private:
  util::jni::JavaObject javaObject_;
  const util::jni::JavaObject::Method transformMethod_;
};

}  // namespace scenegraph::drivers
