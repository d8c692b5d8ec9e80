#pragma once

#include <Eigen/Core>

#include <vector>

namespace zembrit::geom {

/// Graham's scan. The hull starts at the topmost point, the leftmost among equals, and runs
/// clockwise on a screen. A vertex stays when the cross product of its two edges, in squared units
/// and not an angle, reaches `threshold`. Up to three points are all kept.
void ConvexHull(std::vector<Eigen::Vector2f>& hull, const std::vector<Eigen::Vector2f>& points,
                float threshold);

}  // namespace zembrit::geom
