/*
 * Builds the matrix of a point of interest from factors that subclasses supply, multiplied in a
 * fixed order. With an anchor, billboards and flat content may then be stood up and have their
 * apparent size clamped, in that order, because the size is measured at the finished placement. No
 * state is kept between frames.
 */
#include "core/scenegraph/drivers/LegacyPOIDriverBase.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "core/scenegraph/AbstractRenderable.h"
#include "core/scenegraph/Node.h"
#include "core/scenegraph/modifiers/AnchorModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/geom/Transform.h"

namespace core::scenegraph::drivers {
namespace {

using namespace modifiers;
using namespace zembrit::geom;
using Eigen::Matrix4f;
using ResourceType = LegacyPOIDriverBase::ResourceType;

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kThreeQuarterTurn = 4.712389f;

// Bounds of the apparent size: the diagonal of the renderable's box over its distance.
constexpr float kMinApparentSize = 0.0001f;
constexpr float kMaxApparentSize = 0.02f;

Matrix4f affine(Matrix4f matrix) {
  matrix.row(3) = Eigen::RowVector4f::UnitW();
  return matrix;
}

// The new factor goes on the right, so it acts on the content before the factors already there.
// The bottom row is reset only on what was gathered so far; that of the last factor stays in the
// result.
void append(Matrix4f& placement, const Matrix4f& factor) {
  placement = affine(placement) * factor;
}

// The turn about z that points the content's -y at the camera.
Matrix4f turnToCamera(const FrameParameters& parameters, const Matrix4f& world) {
  // The camera's position in the content's own coordinates. At (0, -1) atan2 gives a quarter turn,
  // the sum is a full turn and nothing moves; at (1, 0) the result equals a quarter turn, which
  // brings -y round to +x.
  const Eigen::Vector4f camera = inverted(world) * inverted(parameters.viewMatrix).col(3);
  return rotationMatrix(Axis::Z, -(std::atan2(-camera.y(), camera.x()) + kThreeQuarterTurn));
}

void standUp(Matrix4f& placement, float size) {
  // The lift comes after the size in the product and is scaled by it, hence the division: for size
  // 2 it is 0.25, which the size makes 0.5 again. It precedes the rotation, so it runs along the z
  // axis from before the turn. A size of 0 would divide by zero.
  if (size != 0) append(placement, translationMatrix(0, 0, 0.5f / size));
  append(placement, rotationMatrix(Axis::X, kQuarterTurn));
}

// None for content that has no extent or is not in front of the camera.
std::optional<float> apparentSize(const FrameParameters& parameters, const FrameItem& item,
                                  const Matrix4f& placement) {
  const auto renderable = item.node->renderable();
  if (!renderable) return std::nullopt;
  const AABB box = renderable->aabb(parameters, item);
  if (box.isEmpty()) return std::nullopt;

  const Matrix4f toClip =
      parameters.projectionMatrix * parameters.viewMatrix * item.world * affine(placement);
  const Eigen::Vector3f center = box.center();
  const float w = toClip.row(3).dot(Eigen::Vector4f(center.x(), center.y(), center.z(), 1));
  // The diagonal is taken as it is, without the placement's scale.
  const float diagonal = box.size().norm();
  // Behind the camera w is negative, and at 0 the division would fail; a zero diagonal would in
  // turn make the clamp divide by zero.
  if (w <= 0 || diagonal == 0) return std::nullopt;
  return diagonal / w;
}

void clampSize(Matrix4f& placement, float size, ResourceType type) {
  if (size > kMaxApparentSize && type == ResourceType::Billboard) {
    // A billboard seen at 0.05 is scaled by 0.02 / 0.05 = 0.4. Flat content that looks too large
    // is left as it is.
    append(placement, scaleMatrix(kMaxApparentSize / size));
  } else if (size < kMinApparentSize) {
    append(placement, scaleMatrix(kMinApparentSize / size));
  }
}

}  // namespace

Matrix4f LegacyPOIDriverBase::transform(const FrameParameters& parameters,
                                        const FrameItem& item) const {
  const auto* const anchor = item.modifiers.collapsedModifier<AnchorModifier>();
  const float size = item.modifiers.collapsedValue<SizeModifier>().value_or(1);
  const bool relative = item.modifiers.collapsedValue<RelativeRotationModifier>().value_or(false);
  const ResourceType type = resourceType();

  Matrix4f placement = translation(parameters, item);
  if (relative || type == ResourceType::Billboard) {
    // The translation must already be in the placement, since the direction to the camera is taken
    // from where the content will stand.
    append(placement, turnToCamera(parameters, item.world * affine(placement)));
  }
  append(placement, rotation(parameters, item));
  append(placement, scaleMatrix(size));
  append(placement, scale(parameters, item));

  if (!anchor || (type != ResourceType::Billboard && type != ResourceType::Flat)) return placement;
  if (anchor->stickUpFlatThings()) standUp(placement, size);
  if (!anchor->clampSizeOnScreen()) return placement;
  if (const auto seen = apparentSize(parameters, item, placement))
    clampSize(placement, *seen, type);
  return placement;
}

}  // namespace core::scenegraph::drivers
