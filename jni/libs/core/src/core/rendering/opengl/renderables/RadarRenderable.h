#pragma once

#include <Eigen/Core>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/rendering/opengl/renderables/PointSpritesRenderable.h"
#include "core/rendering/opengl/renderables/QuadRenderable.h"
#include "core/util/GeoLocation.h"

namespace core::rendering::opengl::renderables {

/// By how much the radar turns for a rotation of the device, from -2 pi to 0. It goes by the
/// device's z axis, or by its y axis when it lies about flat. NaN for a singular matrix.
float radarHeading(const Eigen::Matrix4f& deviceRotation);

/// A map of the places around the device, for a space whose y grows downwards: it reaches from the
/// origin to its width and height. The farthest place is 0.4 of that size from the middle. While no
/// place is apart from the device nothing is drawn, not even the background.
///
/// The setters are for any thread.
template <typename Id>
class RadarRenderable : public AbstractRenderable {
 public:
  using Material = std::shared_ptr<model::MaterialBase>;

  /// Throws for an empty material.
  RadarRenderable(unsigned capacity, const Material& pointMaterial, const Material& focusedMaterial,
                  const Material& backgroundMaterial,
                  const std::shared_ptr<shaders::GenericShaderManager>& shaderManager,
                  const std::shared_ptr<GLContext>& context = nullptr);

  void setSize(float width, float height);
  void setPointSize(float pixels);
  void setDeviceLocation(double latitude, double longitude);
  void setDeviceRotationMatrix(const Eigen::Matrix4f& rotation);

  /// Adds or moves a place. Beyond the capacity, a new one is dropped.
  void setPointLocation(const Id& id, const util::GeoLocation& location);
  void removeRadarPoint(const Id& id);

  // The highlight moves to its place by these two and by `setPointLocation` only: it stays behind
  // when the device moves or the place is removed.
  void setFocusedPoint(const Id& id);
  void setShowFocusedPoint(bool show);

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  /// Around the places, in metres east and south of the device.
  scenegraph::AABB aabb(const Frame::Parameters& parameters,
                        const Frame::Item& item) const override {
    return points_->aabb(parameters, item);
  }
  void render(const Frame::Parameters&, const Frame::Item&) override {}
  void reset() override;

 private:
  struct RadarPoint {
    /// Its slot in `points_`.
    int index;
    util::GeoLocation location;
    /// From the device, in metres.
    double distance;
  };

  struct Layout {
    float width = 0;
    float height = 0;
    float heading = 0;
    float maxDistance = 0;
  };

  Layout layout() const;
  /// Under the mutex.
  void moveHighlight();

  const std::shared_ptr<PointSpritesRenderable> points_;
  const std::shared_ptr<PointSpritesRenderable> focusedPoint_;
  const std::shared_ptr<QuadRenderable> background_;

  /// Guards the rest. Taken before the locks of the three above.
  mutable std::mutex mutex_;
  util::GeoLocation deviceLocation_;
  float heading_ = 0;
  std::unordered_map<Id, RadarPoint> radarPoints_;
  float width_ = 0;
  float height_ = 0;
  Id focusedId_{};
  int focusedIndex_ = PointSpritesRenderable::kNoSlot;
};

extern template class RadarRenderable<std::string>;

}  // namespace core::rendering::opengl::renderables
