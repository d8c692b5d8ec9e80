/*
 * Turns two geographic locations into a translation, worked out lazily. The setters only store a
 * location and mark the matrix stale; the next evaluation solves the geodesic once, and later ones
 * reuse the result. One mutex covers locations, flag and matrix, so an evaluation cannot read a
 * half-written location.
 */
#include "core/scenegraph/drivers/GeoDriver.h"

#include <cmath>
#include <numbers>

#include "ostrium/geom/Transform.h"

namespace core::scenegraph::drivers {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

Eigen::Matrix4f offsetFromDevice(const util::GeoLocation& content,
                                 const util::GeoLocation& device) {
  // The bearing is taken at the content, towards the device, and then turned round.
  const util::Geodesic way = util::vincentyInverse(content, device);
  const auto distance = static_cast<float>(way.distance);
  // For content due north of the device the bearing back is 180, the angle 90 degrees and the
  // offset (0, distance).
  const auto angle = static_cast<float>((way.initialBearing - 90) * kRadiansPerDegree);
  return zembrit::geom::translationMatrix(-std::cos(angle) * distance, std::sin(angle) * distance,
                                          content.altitude - device.altitude);
}

}  // namespace

void GeoDriver::setLocation(const util::GeoLocation& location) {
  const std::lock_guard lock(mutex_);
  location_ = location;
  dirty_ = true;
}

void GeoDriver::setDeviceLocation(const util::GeoLocation& location) {
  const std::lock_guard lock(mutex_);
  deviceLocation_ = location;
  dirty_ = true;
}

Eigen::Matrix4f GeoDriver::transform(const FrameParameters&, const FrameItem&) const {
  const std::lock_guard lock(mutex_);
  if (dirty_) transform_ = offsetFromDevice(location_, deviceLocation_);
  dirty_ = false;
  return transform_;
}

}  // namespace core::scenegraph::drivers
