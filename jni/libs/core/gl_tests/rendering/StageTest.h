/*
 * Gives rendering tests a stage on a small square surface, with short builders for transforms and
 * materials. A test adds nodes to the stage, calls draw() and reads pixels back.
 */
#pragma once

#include <numbers>

#include "core/model/Texture.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/geom/Transform.h"
#include "rendering/opengl/DrawingTest.h"
#include "testkit/Matchers.h"
#include "testkit/Stage.h"

namespace core::rendering::opengl::renderables {

using namespace scenegraph::modifiers;
using namespace zembrit::geom;
using std::make_shared;
using testkit::IsRgb;
using testkit::MatrixNear;
namespace colors = util::colors;

inline constexpr float kPi = std::numbers::pi_v<float>;

inline Eigen::Matrix4f atDepth(float z) {
  return translationMatrix(0, 0, z);
}

inline model::MaterialBase colored(const util::Color& color) {
  model::MaterialBase material;
  material.diffuse_ = color;
  return material;
}

inline model::MaterialBase textured(util::ImageData image) {
  model::MaterialBase material;
  material.texture_ = make_shared<model::Texture>(make_shared<util::ImageData>(std::move(image)));
  return material;
}

/// Draws a stage on a square surface, over black.
class StageTest : public testkit::GLTest, protected testkit::Stage {
 protected:
  // GLTest is the first base, so it is constructed before the Stage and destroyed after it.
  explicit StageTest(int side = 8) : GLTest(side, side) {}

  // Repeated calls without a timestamp all render at time 0, so pass rising values to move an
  // animation.
  void draw(std::uint64_t timestamp = 0) { renderer.render(timestamp); }
  // On an even side this is the pixel just past the middle: (4, 4) of 8 x 8.
  host::Rgba center() const {
    return pixel(canvas->surface.width() / 2, canvas->surface.height() / 2);
  }
  static scenegraph::AABB boxOf(const AbstractRenderable& renderable) {
    return renderable.aabb({}, {});
  }
};

}  // namespace core::rendering::opengl::renderables
