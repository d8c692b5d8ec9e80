/*
 * Keeps the placement that Java last set and asks Java to refresh it whenever the matrix is
 * evaluated.
 */
#include "viewer/scenegraph/LegacyPOIDriver.h"

namespace scenegraph::drivers {

LegacyPOIDriver::LegacyPOIDriver(JNIEnv* env, jobject self)
    : javaObject_(env, self), updateMethod_(javaObject_.findMethod(env, "update", "()V")) {}

void LegacyPOIDriver::setPOITransformation(const Eigen::Matrix4f& translation,
                                           const Eigen::Matrix4f& rotation,
                                           const Eigen::Matrix4f& scale, int javaType) {
  translation_.set(translation);
  rotation_.set(rotation);
  scale_.set(scale);
  // Java's 1 to 3 become the enum's 0 to 2.
  if (javaType >= 1 && javaType <= 3) resourceType_ = static_cast<ResourceType>(javaType - 1);
}

Eigen::Matrix4f LegacyPOIDriver::transform(const Parameters& parameters, const Item& item) const {
  // Must come before the base class computes, so that values Java sets during the call count in
  // this evaluation.
  javaObject_.callVoid(updateMethod_);
  return LegacyPOIDriverBase::transform(parameters, item);
}

}  // namespace scenegraph::drivers
