#pragma once

#include <memory>

#include "core/rendering/SceneGraphRenderer.h"
#include "core/scenegraph/Camera.h"

namespace view {

/// In pixels.
struct Size {
  bool isEmpty() const { return width <= 0 || height <= 0; }
  bool isPortrait() const { return width < height; }
  float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
  /// With the longer side as the width.
  Size landscape() const { return isPortrait() ? Size{height, width} : *this; }

  int width = 0;
  int height = 0;
};

/// The perspective under which content lines up with the camera's picture, and its clipping planes.
/// Nothing here is locked.
class Lens {
 public:
  using Pass = core::rendering::SceneGraphRenderer::RenderItem;

  /// Takes the field of view of a picture that is cropped to fill the surface, and is turned by a
  /// quarter on a portrait one. Neither size may be empty.
  void fit(Size image, Size surface);

  /// Both throw, and change nothing, unless 0 < first < second < infinity.
  void setPlanes(float near, float far);
  void setPlaneRange(float min, float max);

  /// Moves the planes, within their range, to enclose what the two passes last drew or clipped.
  void adaptPlanes(const Pass& world, const Pass& detach);

  /// Only after `fit`. An empty surface leaves the camera as it is.
  void applyTo(core::scenegraph::Camera& camera, Size surface) const;

 private:
  /// Half of the vertical one, in radians.
  float fieldOfView_ = 0;
  float nearPlane_ = 10;
  float farPlane_ = 20000;
  float nearFarMin_ = 0.01f;
  float nearFarMax_ = 20000;
};

}  // namespace view
