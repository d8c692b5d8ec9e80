/*
 * Keeps places by id, turns each into a sprite in metres east and south of the device, and lays
 * them over a background quad. The setters do the geodesic work at once and store the result in a
 * slot of the sprite set; queueForRendering only takes a snapshot of size, heading and greatest
 * distance and builds the matrices that fit the metres to the radar. One mutex keeps the table of
 * places and the sprite slots in step. The highlight is a second sprite set with a single slot,
 * which copies its position from the first.
 */
#include "core/rendering/opengl/renderables/RadarRenderable.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/scenegraph/RenderQueue.h"
#include "ostrium/geom/Transform.h"

namespace core::rendering::opengl::renderables {
namespace {

using namespace zembrit::geom;

constexpr int kNoSlot = PointSpritesRenderable::kNoSlot;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

/// An axis whose shadow on the ground is shorter than this gives no steady direction.
constexpr double kLeastAxisShadow = 0.2;
// Below this, dividing kReach by the greatest distance would give a huge or infinite scale.
constexpr double kLeastDistanceMetres = 1e-6;
/// From the middle to the farthest place, as a part of the size.
constexpr float kReach = 0.4f;

constexpr float kBackgroundZ = -0.5f;
constexpr float kPointsZ = -0.3f;
// Added on top of kPointsZ, as the map's matrix leaves z unscaled: the highlight lies at -0.2.
constexpr float kHighlightLift = 0.1f;

/// East and south of the device, from the way that leads from the place TO the device.
PointSpritesRenderable::Point spriteFor(const util::Geodesic& toDevice) {
  // A place due north has a bearing of 180 to the device: the angle is -90 degrees and the
  // position (0, -distance), which is up where y grows downwards. A place due east has 270, so the
  // angle is -180 and the position (distance, 0).
  const auto angle = static_cast<float>(-((toDevice.initialBearing - 90) * kRadiansPerDegree));
  const auto distance = static_cast<float>(toDevice.distance);
  return {.position = {-std::cos(angle) * distance, std::sin(angle) * distance, 0}};
}

// Gives each part an item of its own, since the parts differ in their world matrix and the
// caller's item must stay as it is.
void queueAt(const Eigen::Matrix4f& world, AbstractRenderable& part, RenderQueue& queue,
             const scenegraph::FrameItem& item) {
  const auto copy = queue.parameters.itemPool->acquireInstance(item);
  copy->world = world;
  part.queueForRendering(queue, copy);
}

}  // namespace

float radarHeading(const Eigen::Matrix4f& deviceRotation) {
  const Eigen::Matrix3f inverse = deviceRotation.topLeftCorner<3, 3>().inverse();
  Eigen::Vector2f shadow = inverse.col(2).head<2>();
  // For a unit axis, a shadow of 0.2 means about 11.5 degrees from the vertical.
  if (shadow.norm() < kLeastAxisShadow) shadow = inverse.col(1).head<2>();
  // The acos only covers half a turn, so the sign of x picks the other half: a shadow of (0, -1)
  // gives 0, (-1, 0) gives -pi/2, (0, 1) gives -pi and (1, 0) gives -3pi/2. The clamp keeps a
  // rounding error beyond 1 from turning into NaN.
  const float angle = kPi - std::acos(std::clamp(shadow.y() / shadow.norm(), -1.0f, 1.0f));
  return -(shadow.x() > 0 ? 2 * kPi - angle : angle);
}

template <typename Id>
RadarRenderable<Id>::RadarRenderable(
    unsigned capacity, const Material& pointMaterial, const Material& focusedMaterial,
    const Material& backgroundMaterial,
    const std::shared_ptr<shaders::GenericShaderManager>& shaderManager,
    const std::shared_ptr<GLContext>& context)
    : points_(std::make_shared<PointSpritesRenderable>(static_cast<int>(capacity), false, false,
                                                       pointMaterial, shaderManager, context)),
      focusedPoint_(std::make_shared<PointSpritesRenderable>(1, false, false, focusedMaterial,
                                                             shaderManager, context)),
      background_(
          std::make_shared<QuadRenderable>(1, 1, backgroundMaterial, shaderManager, context)) {
  if (!context) return;
  points_->queueInitialization();
  focusedPoint_->queueInitialization();
  background_->queueInitialization();
}

template <typename Id>
void RadarRenderable<Id>::setSize(float width, float height) {
  // The quad is resized under the same lock, so that two calls at once cannot leave it with
  // another size than the layout's.
  const std::lock_guard lock(mutex_);
  width_ = width;
  height_ = height;
  background_->setSize(width, height);
}

template <typename Id>
void RadarRenderable<Id>::setPointSize(float pixels) {
  // Takes no lock: the pointers are const and the size behind each is atomic.
  points_->setPointSize(pixels);
  focusedPoint_->setPointSize(pixels);
}

template <typename Id>
void RadarRenderable<Id>::setDeviceLocation(double latitude, double longitude) {
  const std::lock_guard lock(mutex_);
  deviceLocation_ = {latitude, longitude, 0};
  // Both the distance and the sprite are relative to the device, so each place is computed anew.
  for (auto& [id, point] : radarPoints_) {
    const util::Geodesic toDevice = util::vincentyInverse(point.location, deviceLocation_);
    point.distance = toDevice.distance;
    points_->updatePoint(point.index, spriteFor(toDevice));
  }
}

template <typename Id>
void RadarRenderable<Id>::setDeviceRotationMatrix(const Eigen::Matrix4f& rotation) {
  const float heading = radarHeading(rotation);
  const std::lock_guard lock(mutex_);
  // A NaN would spread through the whole map matrix, so a singular rotation counts as no turn.
  heading_ = std::isnan(heading) ? 0 : heading;
}

template <typename Id>
void RadarRenderable<Id>::setPointLocation(const Id& id, const util::GeoLocation& location) {
  const std::lock_guard lock(mutex_);
  const util::Geodesic toDevice = util::vincentyInverse(location, deviceLocation_);
  if (const auto known = radarPoints_.find(id); known != radarPoints_.end()) {
    // A known place keeps its slot. A new one enters the table only once it has a slot, so each
    // entry's index is one that points_ has handed out.
    known->second = {known->second.index, location, toDevice.distance};
    points_->updatePoint(known->second.index, spriteFor(toDevice));
  } else if (const int index = points_->addPoint(spriteFor(toDevice)); index != kNoSlot) {
    radarPoints_.emplace(id, RadarPoint{index, location, toDevice.distance});
  }
  if (id == focusedId_) moveHighlight();
}

template <typename Id>
void RadarRenderable<Id>::removeRadarPoint(const Id& id) {
  const std::lock_guard lock(mutex_);
  // The handle is empty for an unknown id, and then nothing is removed.
  if (const auto entry = radarPoints_.extract(id)) points_->removePoint(entry.mapped().index);
}

template <typename Id>
void RadarRenderable<Id>::setFocusedPoint(const Id& id) {
  const std::lock_guard lock(mutex_);
  focusedId_ = id;
  moveHighlight();
}

template <typename Id>
void RadarRenderable<Id>::setShowFocusedPoint(bool show) {
  const std::lock_guard lock(mutex_);
  if (show) {
    moveHighlight();
  } else {
    // The index is cleared in the same step. Hiding twice passes kNoSlot, which removePoint
    // ignores.
    focusedPoint_->removePoint(std::exchange(focusedIndex_, kNoSlot));
  }
}

template <typename Id>
void RadarRenderable<Id>::moveHighlight() {
  const auto focused = radarPoints_.find(focusedId_);
  if (focused == radarPoints_.end()) return;
  const PointSpritesRenderable::Point sprite = points_->point(focused->second.index);
  // The set has one slot, so it is taken once and then reused until the highlight is hidden.
  if (focusedIndex_ == kNoSlot) {
    focusedIndex_ = focusedPoint_->addPoint(sprite);
  } else {
    focusedPoint_->updatePoint(focusedIndex_, sprite);
  }
}

template <typename Id>
typename RadarRenderable<Id>::Layout RadarRenderable<Id>::layout() const {
  const std::lock_guard lock(mutex_);
  double maxDistance = 0;
  // Measured for each frame, because a removal can also lower the maximum. It stays 0 without
  // places.
  for (const auto& [id, point] : radarPoints_) maxDistance = std::max(maxDistance, point.distance);
  return {width_, height_, heading_, static_cast<float>(maxDistance)};
}

// The parts are queued outside the mutex: that may run the context's tasks, whatever they do.
template <typename Id>
void RadarRenderable<Id>::queueForRendering(RenderQueue& queue,
                                            const std::shared_ptr<Frame::Item>& item) {
  const auto [width, height, heading, maxDistance] = layout();
  if (maxDistance <= kLeastDistanceMetres) return;

  const Eigen::Matrix4f middle = item->world * translationMatrix(width / 2, height / 2, 0);
  // The quad has the top of its texture at +y, but here y grows downwards, hence the flip.
  queueAt(middle * translationMatrix(0, 0, kBackgroundZ) * scaleMatrix(1, -1, 1), *background_,
          queue, *item);

  // With a width of 200 and the farthest place 1000 m due east, the scale is 0.0004, and at
  // heading 0 the sprite lies 1000 * 0.0004 * 200 = 80 to the right of the middle.
  const float scale = kReach / maxDistance;
  const Eigen::Matrix4f map = middle * translationMatrix(0, 0, kPointsZ) *
                              rotationMatrix(Axis::Z, heading) *
                              scaleMatrix(scale * width, scale * height, 1);
  queueAt(map, *points_, queue, *item);
  queueAt(map * translationMatrix(0, 0, kHighlightLift), *focusedPoint_, queue, *item);
}

template <typename Id>
void RadarRenderable<Id>::reset() {
  // The sprites keep their slots through a reset, so the indices in radarPoints_ stay valid.
  points_->reset();
  focusedPoint_->reset();
  background_->reset();
}

// The member bodies are in this source file, so another Id type needs its own line here and an
// extern one in the header.
template class RadarRenderable<std::string>;

}  // namespace core::rendering::opengl::renderables
