#pragma once

#include <Eigen/Core>

#include <cfloat>

#include "core/scenegraph/AABB.h"

// A ray is the segment from `start` to `end`, and a hit is the t of start + t (end - start). Both
// sides of a face count, and so do its edges.

namespace core::scenegraph {

inline constexpr float kNoHit = FLT_MAX;

/// Tests the whole line: `t` may lie outside 0 to 1. A line parallel to the plane misses.
bool intersectRayWithTriangle(const Eigen::Vector3f& start, const Eigen::Vector3f& end,
                              const Eigen::Vector3f& a, const Eigen::Vector3f& b,
                              const Eigen::Vector3f& c, float& t);

/// The first hit strictly between the ends, or kNoHit. The box must not be empty.
float intersectRayWithBox(const Eigen::Vector3f& start, const Eigen::Vector3f& end,
                          const AABB& box);

/// Likewise. The corners are in strip order: `a` and `d` are opposite.
float intersectRayWithQuad(const Eigen::Vector3f& start, const Eigen::Vector3f& end,
                           const Eigen::Vector3f& a, const Eigen::Vector3f& b,
                           const Eigen::Vector3f& c, const Eigen::Vector3f& d);

}  // namespace core::scenegraph
