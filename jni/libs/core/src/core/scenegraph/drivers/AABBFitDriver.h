#pragma once

#include <array>
#include <memory>
#include <mutex>

#include "core/animation/AnimatableValue.h"
#include "core/animation/RubberBounds.h"
#include "core/scenegraph/DriverBase.h"
#include "core/scenegraph/drivers/SmoothedBox.h"

namespace core::scenegraph {
class Camera;
}

namespace core::scenegraph::drivers {

/// How content is turned about the line of sight.
enum class Orientation : int { Upright, QuarterLeft, QuarterRight, UpsideDown };

/// Scales what is below its node so that it fills a camera's view, and lets the user zoom, pan,
/// turn and tilt it. It does not centre the content.
///
/// Setters are safe on any thread. They ignore a call with a NaN, or with an endless velocity of
/// panning. `hold` means that a finger is still down: the value then stays as it is set. Otherwise
/// zoom and panning coast and spring back, and angles glide to the value.
class AABBFitDriver : public DriverBase {
 public:
  static constexpr float kDefaultDistance = 1;

  /// The view is measured `distance` in front of the camera. Without a camera, or once it has
  /// died, the driver gives the identity.
  AABBFitDriver(const std::shared_ptr<Camera>& camera, float distance, Orientation orientation,
                animation::Timeline& timeline);

  /// Throws when the item's node is in no scene graph.
  Eigen::Matrix4f transform(const FrameParameters& parameters,
                            const FrameItem& item) const override;

  /// At 1 the content just fits. Velocities are per second.
  float zoom() const { return zoom_->value(); }
  void setZoom(float zoom, float velocity, bool hold);
  void setBounceZoom(bool bounce) { zoom_->setBounce(bounce); }

  /// Fractions of the view's width and height, applied before the scaling.
  std::array<float, 2> panning() const { return {panX_->value(), panY_->value()}; }
  void setPanning(float x, float y, float velocityX, float velocityY, bool hold);
  void setBouncePanning(bool bounce);

  /// Radians. A yaw that is not finite is ignored.
  float yaw() const { return yaw_.current(); }
  void setYaw(float yaw, bool hold);

  /// From 0 to 0.9, in units of 81 degrees.
  float pitch() const { return pitch_.current(); }
  void setPitch(float pitch, bool hold);

  /// While they are not allowed, both angles go to 0. Until this is set, content that is not flat
  /// allows them by itself. Allowing them tilts the content to the default pitch.
  bool allowsYawAndPitch() const;
  void setAllowsYawAndPitch(bool allow);
  void setDefaultPitch(float pitch);

 private:
  using Band = animation::RubberBounds<float>;
  using Angle = animation::AnimatableValue<float>;

  AABB boxToFit(const FrameParameters& parameters, const FrameItem& item) const;
  void allowTurningIfDeep(const Eigen::Vector3f& size) const;
  Eigen::Matrix4f rotation() const;
  void turnTo(Angle& angle, float target, bool hold);

  mutable SmoothedBox box_;
  const std::weak_ptr<Camera> camera_;
  const float distance_;
  const Orientation orientation_;
  const std::shared_ptr<Band> zoom_, panX_, panY_;
  mutable Angle yaw_, pitch_;

  mutable std::mutex turnMutex_;  // Guards the rest. Taken before the angles' own locks.
  mutable bool allowsYawAndPitch_ = false;
  bool allowsYawAndPitchSet_ = false;
  float defaultPitch_ = 0.7f;
};

}  // namespace core::scenegraph::drivers
