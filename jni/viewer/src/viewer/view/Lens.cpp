#include "viewer/view/Lens.h"

#include <algorithm>
#include <cmath>

#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"

namespace view {
namespace {

/// Every camera is taken to see 70 degrees along its picture's diagonal.
constexpr float kHalfDiagonalTangent = 0.70020765f;

// Room between the content and the planes, in the scene's units.
constexpr float kNearMargin = 200;
constexpr float kFarMarginWithWorld = 500;
constexpr float kFarMarginWithoutWorld = 100;

void checkPlanes(float near, float far) {
  if (!(std::isnormal(near) && near > 0 && near < far && std::isfinite(far))) {
    throwLoggedRuntimeError("core::rendering::utils::frustum invalid parameters");
  }
}

}  // namespace

void Lens::fit(Size image, Size surface) {
  const Size screen = surface.landscape();
  zembrit::LogMessage(zembrit::LogLevel::Debug, "ARRenderer")
      << "setupCameraProjection(" << image.width << ", " << image.height << ") " << screen.width
      << ", " << screen.height;

  const float imageAspect = image.aspect();
  const float screenAspect = screen.aspect();
  // In units of the picture's height: its diagonal, and how much of it runs up the surface.
  const float diagonal = std::sqrt(imageAspect * imageAspect + 1);
  const float vertical = surface.isPortrait() ? std::min(imageAspect, screenAspect)
                                              : std::min(1.0f, imageAspect / screenAspect);
  fieldOfView_ = std::atan(kHalfDiagonalTangent * vertical / diagonal);
}

void Lens::setPlanes(float near, float far) {
  checkPlanes(near, far);
  nearPlane_ = near;
  farPlane_ = far;
}

void Lens::setPlaneRange(float min, float max) {
  checkPlanes(min, max);
  nearFarMin_ = min;
  nearFarMax_ = max;
}

void Lens::adaptPlanes(const Pass& world, const Pass& detach) {
  // Depths are z in eye space, so the largest is the nearest.
  const float nearest = -std::max(world.depthMax, detach.depthMax);
  const float farthest = -std::min(world.depthMin, detach.depthMin);
  const bool worldIsEmpty = world.depthMin > world.depthMax;
  const float farMargin = worldIsEmpty ? kFarMarginWithoutWorld : kFarMarginWithWorld;
  const float near = std::clamp(nearest - kNearMargin, nearFarMin_, nearFarMax_);
  const float far = std::clamp(farthest + farMargin, nearFarMin_, nearFarMax_);
  const bool enclosesSomething = near < far;
  nearPlane_ = enclosesSomething ? near : nearFarMin_;
  farPlane_ = enclosesSomething ? far : nearFarMax_;
}

void Lens::applyTo(core::scenegraph::Camera& camera, Size surface) const {
  if (surface.isEmpty()) return;
  camera.setPerspective(fieldOfView_, surface.aspect(), nearPlane_, farPlane_, false);
}

}  // namespace view
