#pragma once

#include <Eigen/Core>

#include <array>
#include <cfloat>
#include <cstddef>

namespace core::scenegraph {

/// An axis-aligned box; empty by default.
struct AABB {
  Eigen::Vector3f min = Eigen::Vector3f::Constant(FLT_MAX);
  Eigen::Vector3f max = Eigen::Vector3f::Constant(-FLT_MAX);

  bool operator==(const AABB&) const = default;

  bool isEmpty() const { return (min.array() > max.array()).any(); }
  Eigen::Vector3f size() const { return max - min; }
  Eigen::Vector3f center() const { return (min + max) * 0.5f; }

  void merge(const AABB& other) {
    min = min.cwiseMin(other.min);
    max = max.cwiseMax(other.max);
  }
  void include(const Eigen::Vector3f& point) { merge({point, point}); }
};

/// Up to eight points with w = 1.
struct BoxCorners {
  std::array<Eigen::Vector4f, 8> points;
  std::size_t count = 0;

  const Eigen::Vector4f* begin() const { return points.data(); }
  const Eigen::Vector4f* end() const { return points.data() + count; }
};

/// Eight corners, x varying slowest; four of a flat box; of an empty box only the origin.
BoxCorners aabbCorners(const AABB& box);

/// Whether every element is within 1e-5 of the identity's.
bool isNearlyIdentity(const Eigen::Matrix4f& matrix);

/// The box around the transformed corners. So an empty box stays empty only under the identity.
AABB transformAABB(const AABB& box, const Eigen::Matrix4f& matrix, bool divideByW);

/// A range of eye-space z, which is negative in front of the camera: `min` is the far end. Empty by
/// default.
struct DepthRange {
  float min = FLT_MAX;
  float max = -FLT_MAX;

  bool operator==(const DepthRange&) const = default;
  void merge(const DepthRange& other);
};

enum OutsideFlag : unsigned {
  kOutsideLeft = 1,
  kOutsideRight = 2,
  kOutsideAbove = 4,
  kOutsideBelow = 8,
  kOutsideNear = 16,
  kOutsideFar = 32,
};

/// An OutsideFlag for each clip plane that the whole box lies beyond; 0 when it may be visible.
/// `depthRange`, unless null, receives the range of the corners.
unsigned screenSpaceBounds(const Eigen::Matrix4f& projection, const Eigen::Matrix4f& modelView,
                           const AABB& box, DepthRange* depthRange);

}  // namespace core::scenegraph
