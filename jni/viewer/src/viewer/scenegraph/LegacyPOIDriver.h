#pragma once

#include "core/scenegraph/drivers/LegacyPOIDriverBase.h"
#include "ostrium/thread/Locked.h"
#include "viewer/bridge/JavaObject.h"

namespace scenegraph::drivers {

/// A point of interest whose Java object is asked to `update` it before each evaluation.
class LegacyPOIDriver : public core::scenegraph::drivers::LegacyPOIDriverBase {
 public:
  using Parameters = core::scenegraph::FrameParameters;
  using Item = core::scenegraph::FrameItem;

  LegacyPOIDriver(JNIEnv* env, jobject self);

  /// From then on the placement stays as it was last set.
  void destroy() { javaObject_.release(); }

  /// Java counts the resource types from 1. Any other number leaves the type as it is.
  void setPOITransformation(const Eigen::Matrix4f& translation, const Eigen::Matrix4f& rotation,
                            const Eigen::Matrix4f& scale, int javaType);

  Eigen::Matrix4f transform(const Parameters& parameters, const Item& item) const override;

  ResourceType resourceType() const override { return resourceType_; }
  Eigen::Matrix4f translation(const Parameters&, const Item&) const override {
    return translation_.get();
  }
  Eigen::Matrix4f rotation(const Parameters&, const Item&) const override {
    return rotation_.get();
  }
  Eigen::Matrix4f scale(const Parameters&, const Item&) const override { return scale_.get(); }

 private:
  util::jni::JavaObject javaObject_;
  const util::jni::JavaObject::Method updateMethod_;
  std::atomic<ResourceType> resourceType_{ResourceType::Flat};
  zembrit::thread::Locked<Eigen::Matrix4f> translation_{Eigen::Matrix4f::Identity()};
  zembrit::thread::Locked<Eigen::Matrix4f> rotation_{Eigen::Matrix4f::Identity()};
  zembrit::thread::Locked<Eigen::Matrix4f> scale_{Eigen::Matrix4f::Identity()};
};

}  // namespace scenegraph::drivers
