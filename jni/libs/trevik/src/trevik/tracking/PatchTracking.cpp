/*
 * Carries a target's homography from an earlier frame to the current one by matching patches. Each
 * frame is stored first; then a focused target is looked up by the timestamp of its last tracked
 * entry, patches of the two frames are paired within the target's region, and a homography between
 * the frames is fitted to the pairs. Its product with the earlier homography becomes the tracking
 * homography of the newest history entry.
 */
#include <algorithm>

#include "trevik/corner/ApproximateNearestNeighbor.h"
#include "trevik/tracking/HomographyFit.h"
#include "trevik/tracking/TrackedArea.h"

namespace zembrit::tracking {
namespace {

// The current frame is one of these ten, so a target can be picked up from at most nine frames
// back.
constexpr std::size_t kStoredFrames = 10;
constexpr std::size_t kNeighbours = 3;
// Over the 25 samples of a patch this is a mean difference of 32 grey levels.
constexpr int kDifferenceLimit = 800;
constexpr std::size_t kMinPairs = 5;
constexpr float kMaxStepNorm = 250;

}  // namespace

/// Of equally similar neighbours the nearer wins.
void matchPatches(const PatchFrame& current, const PatchFrame& stored, const Quad& region,
                  const Polygon& outline, Matches& matches) {
  const corner::ApproximateNearestNeighbor index(stored.corners);
  const std::vector<char> usable = maskTrackedArea(stored.corners, region, outline);
  std::array<std::uint32_t, kNeighbours> neighbours;
  std::array<float, kNeighbours> distances;

  for (int i = 0; i < std::ssize(current.corners); ++i) {
    const Point p = positionOf(current.corners[i]);
    if (!isInsideQuad(region, p)) continue;
    const std::size_t found =
        index.findNearest(p.x(), p.y(), kNeighbours, neighbours.data(), distances.data());

    // Starting at the limit means that only a smaller difference can replace the placeholder index
    // 0, and the check after the loop drops corners that found none.
    feature::LuminanceCorrespondence best{i, 0, kDifferenceLimit};
    for (const std::uint32_t neighbour : std::span(neighbours).first(found)) {
      // An unusable neighbour still takes one of the three places, so a corner may end without a
      // pair although a usable one lies a little farther away.
      if (!usable[neighbour]) continue;
      const int difference = patchDifference(current.patches[i], stored.patches[neighbour]);
      if (difference < best.error) best = {i, static_cast<int>(neighbour), difference};
    }
    if (best.error < kDifferenceLimit) matches.push_back(best);
  }
}

/// Follows the first focused target whose last frame is still stored, and no other.
void TargetDetector::trackPatches(const TargetMap& snapshot, int minTrackingInliers) {
  // Must come first: trackTarget takes the last stored frame as the current one, and later frames
  // need this one even if no target is followed now.
  storePatchFrame();
  for (const auto& [id, target] : snapshot) {
    const HistoryEntry* previous = lastTrackedEntry(*target);
    if (!target->latched.isActiveIn(kFocused) || !previous) continue;
    const auto stored =
        std::find_if(patchFrames_.begin(), patchFrames_.end(),
                     [&](const auto& frame) { return frame->timestamp == previous->timestamp; });
    if (stored == patchFrames_.end()) continue;
    trackTarget(*target, **stored, minTrackingInliers);
    return;
  }
}

void TargetDetector::storePatchFrame() {
  const auto& levels = pyramid_.levels();
  auto level = std::find_if(levels.begin(), levels.end(),
                            [](const auto& candidate) { return !candidate.corners.empty(); });
  // Without corners on any level the first level still gives a frame, with no patches, so that the
  // back of the list belongs to the current timestamp.
  if (level == levels.end()) level = levels.begin();

  if (patchFramePool_.empty()) patchFramePool_.push_back(std::make_unique<PatchFrame>());
  patchFrames_.push_back(std::move(patchFramePool_.front()));
  patchFramePool_.pop_front();
  patchFrames_.back()->assign(timestamp_, *level->image, level->corners, level->scale);

  // The eleventh frame sends the oldest to the pool, and the next call fills that one again,
  // reusing the memory of its vectors.
  if (patchFrames_.size() > kStoredFrames) {
    patchFramePool_.push_back(std::move(patchFrames_.front()));
    patchFrames_.erase(patchFrames_.begin());
  }
}

void TargetDetector::trackTarget(TargetInfo& target, const PatchFrame& stored,
                                 int minTrackingInliers) {
  const PatchFrame& current = *patchFrames_.back();
  const HistoryEntry& previous = *lastTrackedEntry(target);
  // The current frame's entry must already be at the back of the history, since the results are
  // written into it.
  HistoryEntry& entry = target.history.back();

  Matches& matches = entry.patchCorrespondences;
  matchPatches(current, stored, targetRegion(target, previous), previous.outline, matches);
  Eigen::Matrix3f step;
  if (!estimatePatchStep(matches, current, stored, step, entry.patchInliers)) return;

  // The step leads from the current frame to the stored one and the previous homography from there
  // to the target, so the step has to stand on the right.
  entry.trackingHomography = previous.homography * step;
  entry.patchHomography = step;
  // With too few inliers the homographies are still recorded, but the entry is not marked valid by
  // them.
  if (std::ssize(entry.patchInliers) >= minTrackingInliers) entry.trackingHomographyValid = true;
}

bool TargetDetector::estimatePatchStep(Matches& matches, const PatchFrame& current,
                                       const PatchFrame& stored, Eigen::Matrix3f& step,
                                       InlierList& inliers) {
  constexpr HomographyFit kFit{
      .iterations = 200, .beta = 0.05F, .eta0 = 0.05F, .threshold = 2, .useAffineModel = true};
  if (matches.size() < kMinPairs) return false;
  // Sorts the entry's own list, so the order stays after the fit.
  sortByError(matches);
  fitHomography(toRecord(matches, current.corners, stored.corners), kFit, step, inliers);
  return !inliers.empty() && isPlausibleStep(step, kMaxStepNorm);
}

const HistoryEntry* TargetDetector::lastTrackedEntry(const TargetInfo& target) {
  return target.history.lastTrackedEntry();
}

/// As the previous frame chose it, or else the target's outline by the entry's homography.
Quad TargetDetector::targetRegion(const TargetInfo& target, const HistoryEntry& entry) const {
  const auto cached = regionCache_.find(target.id);
  if (cached != regionCache_.end()) return cached->second;

  const auto width = static_cast<float>(target.fingerprint.imageWidth);
  const auto height = static_cast<float>(target.fingerprint.imageHeight);
  const Eigen::Matrix3f toFrame = invertHomography(entry.homography);
  // The rows hold x and y, so a 640 x 480 picture gives the columns (0, 0), (640, 0), (0, 480),
  // (640, 480), the order that isInsideQuad expects.
  Quad quad{{0, width, 0, width}, {0, 0, height, height}};
  // Each column is a view into the quad, so assigning to the copy of the view changes the quad
  // itself.
  for (auto corner : quad.colwise()) corner = mapPoint(toFrame, corner);
  return quad;
}

}  // namespace zembrit::tracking
