/*
 * Scales the content below a node to fit the camera's view, then applies zoom, panning and turning
 * from user input. Each evaluation measures the children, steers a smoothed box towards the result
 * and builds the matrix from that box and the current animated values. Setters only give those
 * values new targets, which later evaluations pick up. The permission to turn is shared between
 * both sides and guarded by turnMutex_.
 */
#include "core/scenegraph/drivers/AABBFitDriver.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "core/scenegraph/Camera.h"
#include "core/scenegraph/SubtreeBounds.h"
#include "ostrium/geom/Transform.h"

namespace core::scenegraph::drivers {
namespace {

using namespace zembrit::geom;
using Band = animation::RubberBounds<float>;

constexpr Band::Limits kZoomLimits{
    .softMin = 0.8f, .softMax = 3, .hardMin = 0.6f, .hardMax = 6, .damping = 20, .spring = 60};
constexpr Band::Limits kPanLimits{.softMin = -1,
                                  .softMax = 1,
                                  .hardMin = -100.01f,
                                  .hardMax = 100.01f,
                                  .damping = 20,
                                  .spring = 60};
constexpr float kMaxZoomVelocity = 2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMaxPitch = 0.9f;
constexpr float kRadiansPerPitch = 1.4137167f;
constexpr std::uint64_t kTurnDuration = 500'000;  // Microseconds.

// Content counts as flat up to this depth, as a fraction of its shorter side.
constexpr float kFlatDepth = 0.1f;

struct Extent {
  float width, height;
};

std::shared_ptr<Band> makeBand(animation::Timeline& timeline, const Band::Limits& limits,
                               float value) {
  auto band = std::make_shared<Band>(limits, value);
  timeline.add(band);
  return band;
}

float angleOf(Orientation orientation) {
  switch (orientation) {
    case Orientation::QuarterLeft:
      return kPi / 2;
    case Orientation::QuarterRight:
      return -kPi / 2;
    case Orientation::UpsideDown:
      return kPi;
    default:
      return 0;
  }
}

bool hasFootprint(const AABB& box) {
  // One side is enough, so a line can be fitted too. With both at 0, scaleToFit would divide 0 by
  // 0.
  return !box.isEmpty() && (box.size().x() > 0 || box.size().y() > 0);
}

Extent footprintOf(const AABB& box, Orientation orientation) {
  const Eigen::Vector3f size = box.size();
  const bool sideways =
      orientation == Orientation::QuarterLeft || orientation == Orientation::QuarterRight;
  // A quarter turn swaps the sides: a box of 4 by 2 covers 2 by 4.
  return sideways ? Extent{size.y(), size.x()} : Extent{size.x(), size.y()};
}

Extent viewAt(float distance, const Eigen::Matrix4f& projection) {
  // In a symmetric perspective matrix, entry (1, 1) is 1 / tan(half the field of view). With 1
  // there, 0.5 at (0, 0) and distance 10, the view is 20 high and 40 wide.
  const float height = 2 * distance / projection(1, 1);
  return {projection(1, 1) / projection(0, 0) * height, height};
}

float scaleToFit(const Extent& content, const Extent& view) {
  // Content of 2 by 1 in a view of 4 by 4 is limited by its width and scaled by 2. A side of
  // length 0 is never the divisor: zero height makes the content's ratio infinite, so the width
  // decides, and zero width makes it 0, so the height does.
  const bool heightLimits = view.width / view.height > content.width / content.height;
  return heightLimits ? view.height / content.height : view.width / content.width;
}

// A gesture's 0 / 0 gives NaN, which no clamp removes and which would then stay in every matrix.
bool anyNaN(std::initializer_list<float> values) {
  return std::ranges::any_of(values, [](float value) { return std::isnan(value); });
}

// Content can be panned by as much as it overhangs the view on either side.
void limitPanning(Band& pan, float contentLength, float viewLength) {
  // In view lengths: content of 12 in a view of 4 gives (12 - 4) / 8 = 1. Content that fits gives
  // 0, which leaves the centre as the only place to rest.
  const float overhang =
      viewLength <= contentLength ? (contentLength - viewLength) / (2 * viewLength) : 0;
  pan.setSoftRange(-overhang, overhang);
}

}  // namespace

// Zoom starts at its soft minimum of 0.8, so fitted content leaves a margin at first.
AABBFitDriver::AABBFitDriver(const std::shared_ptr<Camera>& camera, float distance,
                             Orientation orientation, animation::Timeline& timeline)
    : box_(timeline),
      camera_(camera),
      distance_(distance),
      orientation_(orientation),
      zoom_(makeBand(timeline, kZoomLimits, kZoomLimits.softMin)),
      panX_(makeBand(timeline, kPanLimits, 0)),
      panY_(makeBand(timeline, kPanLimits, 0)),
      yaw_(timeline, 0),
      pitch_(timeline, 0) {}

Eigen::Matrix4f AABBFitDriver::transform(const FrameParameters& parameters,
                                         const FrameItem& item) const {
  // The driver does not keep the camera alive. Once the camera is gone, the content is left as it
  // is.
  const auto camera = camera_.lock();
  if (!camera) return Eigen::Matrix4f::Identity();
  const AABB box = boxToFit(parameters, item);
  if (!hasFootprint(box)) return Eigen::Matrix4f::Identity();
  allowTurningIfDeep(box.size());

  const Extent view = viewAt(distance_, camera->projection());
  const Extent content = footprintOf(box, orientation_);
  const float scale = scaleToFit(content, view);
  const float zoom = zoom_->value();
  // Read from the right: content is turned, panned, scaled and then pushed back. With zoom 1 and
  // no turn, the front of the box ends at z = 0, the plane for which the view was measured. The
  // pan offset is scaled along with the content.
  const Eigen::Matrix4f result =
      translationMatrix(0, 0, -box.max.z() * scale) * scaleMatrix(scale * zoom) *
      translationMatrix(view.width * panX_->value(), view.height * panY_->value(), 0) * rotation();

  // The matrix has already read the pan values, so new limits show from the next evaluation on.
  limitPanning(*panX_, content.width * zoom * scale, view.width);
  limitPanning(*panY_, content.height * zoom * scale, view.height);
  return result;
}

AABB AABBFitDriver::boxToFit(const FrameParameters& parameters, const FrameItem& item) const {
  const AABB measured = calculateAABBForSubtree(item.node, parameters.timestamp);
  box_.steerTowards(measured);
  // The smoothed box needs two frames to leave the origin.
  const AABB smoothed = box_.current();
  return hasFootprint(smoothed) ? smoothed : measured;
}

void AABBFitDriver::allowTurningIfDeep(const Eigen::Vector3f& size) const {
  const std::lock_guard lock(turnMutex_);
  // Depth decides only until it has allowed turning once or a caller has chosen. Content that
  // becomes flat later does not take the permission back.
  if (allowsYawAndPitchSet_ || allowsYawAndPitch_) return;
  // For a box of 4 by 2 the threshold is 0.1 * 2 = 0.2, so a depth of 0.3 allows turning.
  allowsYawAndPitch_ = size.z() > kFlatDepth * std::min(size.x(), size.y());
  if (allowsYawAndPitch_) pitch_.animateTo(defaultPitch_, kTurnDuration, 0);
}

Eigen::Matrix4f AABBFitDriver::rotation() const {
  // Yaw comes first, about the content's own z axis, then the tilt, then the turn for the
  // orientation. In another order, yaw would swing content that is already tilted.
  return rotationMatrix(Axis::Z, angleOf(orientation_)) *
         rotationMatrix(Axis::X, -kRadiansPerPitch * pitch()) * rotationMatrix(Axis::Z, yaw());
}

void AABBFitDriver::setZoom(float zoom, float velocity, bool hold) {
  if (anyNaN({zoom, velocity})) return;
  // The clamp also turns an infinite velocity into 2 or -2, so only NaN has to be refused above.
  zoom_->set(zoom, std::clamp(velocity, -kMaxZoomVelocity, kMaxZoomVelocity), !hold);
}

void AABBFitDriver::setPanning(float x, float y, float velocityX, float velocityY, bool hold) {
  // An endless velocity would meet the spring's endless pull back as NaN.
  if (anyNaN({x, y}) || !std::isfinite(velocityX) || !std::isfinite(velocityY)) return;
  panX_->set(x, velocityX, !hold);
  panY_->set(y, velocityY, !hold);
}

void AABBFitDriver::setBouncePanning(bool bounce) {
  panX_->setBounce(bounce);
  panY_->setBounce(bounce);
}

void AABBFitDriver::setYaw(float yaw, bool hold) {
  // Brought into -pi to pi, so 3 * pi / 2 becomes -pi / 2. An infinite yaw has no remainder and
  // would give NaN.
  if (std::isfinite(yaw)) turnTo(yaw_, std::remainder(yaw, 2 * kPi), hold);
}

void AABBFitDriver::setPitch(float pitch, bool hold) {
  // Infinity may pass, as the clamp brings it to 0 or 0.9.
  if (!std::isnan(pitch)) turnTo(pitch_, std::clamp(pitch, 0.0f, kMaxPitch), hold);
}

void AABBFitDriver::turnTo(Angle& angle, float target, bool hold) {
  const std::lock_guard lock(turnMutex_);
  // While turning is not allowed, the target becomes 0 and the requested angle is not remembered.
  // A held gesture gets no duration, so that the content follows the finger.
  angle.animateTo(allowsYawAndPitch_ ? target : 0, hold ? 0 : kTurnDuration, 0);
}

bool AABBFitDriver::allowsYawAndPitch() const {
  const std::lock_guard lock(turnMutex_);
  return allowsYawAndPitch_;
}

void AABBFitDriver::setAllowsYawAndPitch(bool allow) {
  std::unique_lock lock(turnMutex_);
  // From here on allowTurningIfDeep leaves the choice alone, even when it is to forbid turning.
  allowsYawAndPitchSet_ = true;
  allowsYawAndPitch_ = allow;
  const float pitch = allow ? defaultPitch_ : 0;
  // Released first, because setYaw and setPitch lock the same mutex in turnTo.
  lock.unlock();

  if (!allow) setYaw(0, false);
  setPitch(pitch, false);
}

void AABBFitDriver::setDefaultPitch(float pitch) {
  const std::lock_guard lock(turnMutex_);
  // Moves nothing by itself: the value is used when turning is next allowed.
  defaultPitch_ = pitch;
}

}  // namespace core::scenegraph::drivers
