/*
 * Works out where a focused target and those linked to it lie in the frame, from the poses
 * gathered in the selection. rankLinkedTargets writes costs into the targets' newest entries and
 * proposes candidates, while updateRegionCache keeps the quad with the largest visible area. Both
 * do nothing when the selection has no pose for the target itself.
 */
#include "trevik/tracking/TargetVisibility.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>

#include "ostrium/geom/TargetPose.h"
#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {
namespace {

using Poses = core::tracking::TargetLinkGraph::Poses;

// In radians: 60, 100 and 1 degrees.
constexpr float kMaxAngleToCamera = 1.0471976F;
// More than a right angle, so the neighbouring side of a box, turned by 90 degrees, still
// qualifies.
constexpr float kMaxAngleToFocused = 1.7453294F;
constexpr float kMaxAngleOfSamePlane = 0.017453294F;

/// Normals that give no angle pass.
bool isTurnedAway(const Eigen::Vector3f& a, const Eigen::Vector3f& b, float maxAngle) {
  return std::acos(a.dot(b)) >= maxAngle;
}

/// The poses that were selected with the target's own, or null.
const Poses* posesAround(const TargetInfo& target, const TargetDetector::Selection& selection) {
  const auto found = selection.find(target.id);
  // Requiring the target's own pose lets callers use `at(target.id)` without a check. The pointer
  // leads into the selection, which must outlive it.
  return found != selection.end() && found->second.contains(target.id) ? &found->second : nullptr;
}

TargetInfo* find(const TargetMap& targets, const std::string& id) {
  const auto found = targets.find(id);
  return found == targets.end() ? nullptr : found->second.get();
}

}  // namespace

// Spans the model's z = 0 plane with edges along +x and +y, so a rigid pose gives its rotated z
// axis. For the identity the edges are (2, 0, 0) and (0, 2, 0), their cross product is (0, 0, 4)
// and the normal (0, 0, 1).
Eigen::Vector3f targetNormal(const Eigen::Matrix4f& modelView) {
  const auto place = [&](float x, float y) -> Eigen::Vector3f {
    return (modelView * Eigen::Vector4f(x, y, 0, 1)).hnormalized();
  };
  const Eigen::Vector3f origin = place(-1, -1);
  const Eigen::Vector3f normal = (place(1, -1) - origin).cross(place(-1, 1) - origin);
  return normal / normal.norm();
}

Quad TargetDetector::projectTarget(const TargetInfo& target,
                                   const Eigen::Matrix4f& modelView) const {
  return geom::projectTargetCorners(modelView, cameraMatrix(), target.fingerprint.targetWidth,
                                    target.fingerprint.targetHeight, latched_.portraitOrientation);
}

/// Gives a focused target and its linked ones their visibility costs, and proposes those that are
/// better placed than it and face the camera.
void TargetDetector::rankLinkedTargets(const TargetMap& snapshot, TargetInfo& target,
                                       const Selection& selection, FrameSize frame,
                                       TargetList& candidates) const {
  const Poses* poses = posesAround(target, selection);
  if (!poses) return;
  const auto assignCost = [&](TargetInfo& placed, const Eigen::Matrix4f& pose) {
    const FrameCoverage coverage(projectTarget(placed, pose), frame);
    return placed.history.back().visibilityCost = coverage.visibilityCost();
  };
  const float ownCost = assignCost(target, poses->at(target.id));
  const Eigen::Vector3f ownNormal = targetNormal(poses->at(target.id));

  for (const auto& [id, pose] : *poses) {
    TargetInfo* linked = find(snapshot, id);
    // A target without entries is skipped because assignCost writes to the newest one, and back()
    // throws when there is none.
    if (id == target.id || !linked || linked->history.entries.empty()) continue;
    const Eigen::Vector3f normal = targetNormal(pose);
    // The cost is tested first so that it is stored for every linked target that gets here, even
    // one that the angle tests then reject.
    if (assignCost(*linked, pose) < ownCost &&
        !isTurnedAway(normal, Eigen::Vector3f::UnitZ(), kMaxAngleToCamera) &&
        !isTurnedAway(normal, ownNormal, kMaxAngleToFocused)) {
      candidates.push_back(linked);
    }
  }
}

/// Of a focused target and the linked ones that face its way, takes the one that shows most.
void TargetDetector::updateRegionCache(const TargetMap& snapshot, const TargetInfo& target,
                                       const Selection& selection, FrameSize frame,
                                       RegionCache& cache) const {
  const Poses* poses = posesAround(target, selection);
  if (!poses) return;
  const Eigen::Vector3f ownNormal = targetNormal(poses->at(target.id));

  // Starting at 0 with a strict comparison, a quad with no visible area is never cached, and an
  // earlier cache entry stays. Of equal areas the first by id wins.
  float largestArea = 0;
  for (const auto& [id, pose] : *poses) {
    const TargetInfo* placed = find(snapshot, id);
    // Rounding can take the dot product of two equal unit normals just past 1, where acos gives
    // NaN. Without the clamp the target could fail the test against its own normal.
    const float angle = std::acos(std::clamp(ownNormal.dot(targetNormal(pose)), -1.0F, 1.0F));
    if (!placed || !(angle < kMaxAngleOfSamePlane)) continue;
    const Quad quad = projectTarget(*placed, pose);
    const float area = FrameCoverage(quad, frame).visibleArea;
    if (area > largestArea) {
      largestArea = area;
      // Filed under the focused target's id, even when the quad is that of a linked one.
      cache[target.id] = quad;
    }
  }
}

}  // namespace zembrit::tracking
