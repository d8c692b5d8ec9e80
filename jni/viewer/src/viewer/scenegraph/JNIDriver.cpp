/*
 * Lets a Java object place a node: the constructor looks the method up once and fails early
 * without it, and transform calls it at each evaluation.
 */
#include "viewer/scenegraph/JNIDriver.h"

#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"
#include "viewer/bridge/Arrays.h"

namespace scenegraph::drivers {

JNIDriver::JNIDriver(JNIEnv* env, jobject self)
    : javaObject_(env, self), transformMethod_(javaObject_.findMethod(env, "transform", "()[F")) {
  if (!transformMethod_.id) {
    throwLoggedRuntimeError("Cannot find the transform function in JNIDriver");
  }
}

Eigen::Matrix4f JNIDriver::transform(const core::scenegraph::FrameParameters&,
                                     const core::scenegraph::FrameItem&) const {
  JNIEnv* const env = util::jni::currentJNIEnv();
  const auto array = javaObject_.callObject<jfloatArray>(transformMethod_);
  // Null is tested first, since GetArrayLength must not be given it. An array of 15 floats falls
  // through to the identity, while a longer one than 16 is accepted.
  if (array && env->GetArrayLength(array.get()) >= Eigen::Matrix4f::SizeAtCompileTime) {
    return util::jni::toMatrix(env, array.get());
  }
  zembrit::LogMessage(zembrit::LogLevel::Error) << "JNIDriver::transform: Java gave no matrix";
  return Eigen::Matrix4f::Identity();
}

}  // namespace scenegraph::drivers
