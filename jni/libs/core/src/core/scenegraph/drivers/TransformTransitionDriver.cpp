/*
 * Blends a node from a pose held in camera space to the identity, driven by frame timestamps.
 * Starting only arms the transition; the first evaluation sets the clock, and the one that reaches
 * the end disarms it. Evaluations change this state without a lock.
 */
#include "core/scenegraph/drivers/TransformTransitionDriver.h"

#include <Eigen/Geometry>

#include "core/scenegraph/FrameItem.h"
#include "ostrium/geom/Transform.h"

namespace core::scenegraph::drivers {
namespace {

// Scale and translation move along a line, the rotation along the shorter arc.
Eigen::Matrix4f blendToIdentity(const Eigen::Matrix4f& matrix, float t) {
  const Eigen::Matrix3f linear = matrix.topLeftCorner<3, 3>();
  // The column lengths are the scale along each axis. They are divided out because a quaternion
  // needs a pure rotation, so no column may be zero.
  const Eigen::Array3f scale = linear.colwise().norm();
  const Eigen::Quaternionf rotation(Eigen::Matrix3f(linear.array().rowwise() / scale.transpose()));

  // A scale of 3 is 2 halfway through.
  const Eigen::Vector3f blendedScale = (1 - t) * scale + t;
  const Eigen::Matrix3f blendedRotation =
      rotation.slerp(t, Eigen::Quaternionf::Identity()).toRotationMatrix();
  return zembrit::geom::rigidTransform(blendedRotation * blendedScale.asDiagonal(),
                                       (1 - t) * matrix.topRightCorner<3, 1>());
}

}  // namespace

void TransformTransitionDriver::start(const Eigen::Matrix4f& from, std::uint64_t duration) {
  from_ = from;
  duration_ = duration;
  startTime_ = 0;
  active_ = true;
}

Eigen::Matrix4f TransformTransitionDriver::transform(const FrameParameters& parameters,
                                                     const FrameItem& item) const {
  if (!active_) return Eigen::Matrix4f::Identity();
  // A clock that went back, as another one's, starts the transition anew.
  if (startTime_ == 0 || parameters.timestamp < startTime_) startTime_ = parameters.timestamp;
  // The check above also keeps this unsigned difference from wrapping. With a start at 1,000,000
  // and a duration of 500,000, a frame at 1,250,000 gives 0.5.
  const float progress =
      static_cast<float>(parameters.timestamp - startTime_) / static_cast<float>(duration_);
  active_ = progress < 1;
  if (!active_) return Eigen::Matrix4f::Identity();

  // Worked out for each frame, so the starting pose stays fixed to the camera even if camera or
  // parent moves meanwhile.
  const Eigen::Matrix4f cameraToParent =
      zembrit::geom::inverted(parameters.viewMatrix * item.world);
  return blendToIdentity(cameraToParent * from_, progress);
}

}  // namespace core::scenegraph::drivers
