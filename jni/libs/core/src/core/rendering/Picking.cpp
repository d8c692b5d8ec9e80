/*
 * Both searches walk the entries once, keep the best so far and return a copy of it, or a default
 * entry when none qualifies. They share one matrix chain: `nearestHit` inverts it to bring the ray
 * into each item's own space, and `nearestToCenter` applies it forwards to each box's centre.
 */
#include "core/rendering/Picking.h"

#include <cmath>
#include <optional>

#include "core/scenegraph/Intersection.h"
#include "ostrium/geom/Transform.h"

namespace core::rendering {
namespace {

using Eigen::Vector3f;
using Eigen::Vector4f;

constexpr float kLeastW = 1e-6f;

std::optional<Vector3f> dividedByW(const Vector4f& point) {
  // Negated so that a NaN w is rejected too.
  if (!(std::abs(point.w()) > kLeastW)) return std::nullopt;
  return point.head<3>() / point.w();
}

Eigen::Matrix4f objectToClip(const PickEntry& entry) {
  return entry.parameters->projectionMatrix * entry.parameters->viewMatrix * entry.item->world;
}

scenegraph::AABB boxOf(const PickEntry& entry) {
  return entry.renderable->aabb(*entry.parameters, *entry.item);
}

}  // namespace

PickEntry nearestHit(std::span<const PickEntry> entries, const Eigen::Vector2f& point,
                     float scale) {
  PickEntry result;
  float best = scenegraph::kNoHit;
  for (const PickEntry& entry : entries) {
    if (!entry.pickable) continue;
    const scenegraph::AABB box = boxOf(entry);
    if (box.isEmpty()) continue;

    // In object space the box stays aligned with the axes, however the item is rotated.
    const Eigen::Matrix4f clipToObject = zembrit::geom::inverted(objectToClip(entry));
    const auto start = dividedByW(clipToObject * Vector4f(point.x(), point.y(), -1, 1));
    const auto end = dividedByW(clipToObject * Vector4f(point.x(), point.y(), 1, 1));
    if (!start || !end) continue;

    const float t =
        scenegraph::intersectRayWithBox(*start, *end, {box.min * scale, box.max * scale});
    if (t < best) {
      best = t;
      // Copied first, as the copy overwrites `point`. With start z 10, end z -10 and t 0.25, the
      // hit's z is 5.
      result = entry;
      result.point.head<3>() = (1 - t) * *start + t * *end;
    }
  }
  return result;
}

PickEntry nearestToCenter(std::span<const PickEntry> entries) {
  PickEntry result;
  // A centre at (0.6, 0.8) is exactly 1 away, so it is not chosen.
  float best = 1;
  for (const PickEntry& entry : entries) {
    if (!entry.focusable) continue;
    const Vector3f center = boxOf(entry).center();
    const auto onScreen =
        dividedByW(objectToClip(entry) * Vector4f(center.x(), center.y(), center.z(), 1));
    if (!onScreen) continue;

    if (const float distance = onScreen->head<2>().norm(); distance < best) {
      best = distance;
      result = entry;
    }
  }
  return result;
}

}  // namespace core::rendering
