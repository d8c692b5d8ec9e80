#pragma once

#include <mutex>

#include "core/scenegraph/DriverBase.h"
#include "core/util/GeoLocation.h"

namespace core::scenegraph::drivers {

/// Moves content to its place on Earth as seen from the device: x is east, y north and z up, in
/// metres. The locations may be set on any thread.
class GeoDriver : public DriverBase {
 public:
  void setLocation(const util::GeoLocation& location);
  void setDeviceLocation(const util::GeoLocation& location);

  Eigen::Matrix4f transform(const FrameParameters& parameters,
                            const FrameItem& item) const override;

 private:
  mutable std::mutex mutex_;  // A leaf lock.
  util::GeoLocation location_;
  util::GeoLocation deviceLocation_;
  mutable Eigen::Matrix4f transform_ = Eigen::Matrix4f::Identity();
  mutable bool dirty_ = true;
};

}  // namespace core::scenegraph::drivers
