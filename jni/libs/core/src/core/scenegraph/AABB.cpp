/*
 * Reduces a box to its corner points, and works on these to transform the box or to test it
 * against the view. Both `transformAABB` and `screenSpaceBounds` go through `aabbCorners`, which
 * leaves out the duplicate corners of a flat box.
 */
#include "core/scenegraph/AABB.h"

#include <algorithm>
#include <cmath>

namespace core::scenegraph {
namespace {

constexpr float kFlatExtent = 1e-6f;
constexpr float kIdentityTolerance = 1e-5f;
constexpr float kSmallestDivisor = 1e-6f;

// Along each axis 2, but 1 along the first of z, y and x in which the box is flat.
std::array<int, 3> cornersPerAxis(const AABB& box) {
  std::array<int, 3> counts{2, 2, 2};
  for (const int axis : {2, 1, 0}) {
    if (std::abs(box.max[axis] - box.min[axis]) < kFlatExtent) {
      counts[axis] = 1;
      // Only one axis is collapsed, so a box has 8 corners or 4, even when it is flat in several
      // directions.
      break;
    }
  }
  return counts;
}

unsigned outsideFlags(const Eigen::Vector4f& clip) {
  // Compares with w instead of dividing by it, so a w of 0 needs no case of its own. With w = 2,
  // an x of 3 is outside and an x of 2 is still inside.
  const auto side = [w = clip.w()](float coordinate, unsigned low, unsigned high) {
    if (coordinate < -w) return low;
    return coordinate > w ? high : 0;
  };
  return side(clip.x(), kOutsideLeft, kOutsideRight) |
         side(clip.y(), kOutsideBelow, kOutsideAbove) | side(clip.z(), kOutsideNear, kOutsideFar);
}

}  // namespace

BoxCorners aabbCorners(const AABB& box) {
  BoxCorners corners;
  if (box.isEmpty()) {
    corners.points[corners.count++] = {0, 0, 0, 1};
    return corners;
  }
  const std::array<int, 3> counts = cornersPerAxis(box);
  const std::array ends{box.min, box.max};
  for (int x = 0; x < counts[0]; ++x) {
    for (int y = 0; y < counts[1]; ++y) {
      for (int z = 0; z < counts[2]; ++z) {
        corners.points[corners.count++] = {ends[x].x(), ends[y].y(), ends[z].z(), 1};
      }
    }
  }
  return corners;
}

bool isNearlyIdentity(const Eigen::Matrix4f& matrix) {
  return matrix.isIdentity(kIdentityTolerance);
}

AABB transformAABB(const AABB& box, const Eigen::Matrix4f& matrix, bool divideByW) {
  if (isNearlyIdentity(matrix)) return box;
  AABB result;
  for (const Eigen::Vector4f& corner : aabbCorners(box)) {
    const Eigen::Vector4f point = matrix * corner;
    // A w close to 0 would throw the point out towards infinity, so such a point stays undivided.
    const bool divide = divideByW && std::abs(point.w()) > kSmallestDivisor;
    result.include(point.head<3>() / (divide ? point.w() : 1));
  }
  return result;
}

void DepthRange::merge(const DepthRange& other) {
  min = std::min(min, other.min);
  max = std::max(max, other.max);
}

unsigned screenSpaceBounds(const Eigen::Matrix4f& projection, const Eigen::Matrix4f& modelView,
                           const AABB& box, DepthRange* depthRange) {
  const Eigen::Matrix4f toClip = projection * modelView;
  if (depthRange) *depthRange = {};
  // Starts with all bits set and keeps those that every corner has. A result other than 0 means
  // that the whole box lies beyond one plane; corners flagged left and right share nothing and
  // give 0.
  unsigned sharedFlags = ~0u;
  for (const Eigen::Vector4f& corner : aabbCorners(box)) {
    sharedFlags &= outsideFlags(toClip * corner);
    if (!depthRange) continue;
    // This is z in eye space, before the projection; the third row of the matrix is enough to get
    // it.
    const float depth = modelView.row(2).dot(corner);
    depthRange->merge({depth, depth});
  }
  return sharedFlags;
}

}  // namespace core::scenegraph
