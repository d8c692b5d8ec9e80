#include <algorithm>

#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {
namespace {

/// In frames. An older pose says too little about where the linked targets are.
constexpr std::size_t kMaxPoseAge = 3;

}  // namespace

/// Of the linked targets only active sliced ones count: an inactive one has no entry to work on.
TargetDetector::Selection TargetDetector::selectLinkedPoses(const TargetMap& snapshot) const {
  Selection selection;
  for (const auto& [id, target] : snapshot) {
    if (!target->latched.isActiveIn(kFocused)) continue;
    const HistoryEntry* previous = target->history.lastTrackedEntry(kMaxPoseAge);
    if (!previous) continue;

    const Eigen::Matrix4f pose = previous->pose.toMatrix();
    auto& poses = selection[id];
    if (linkGraph_) poses = linkGraph_->linkedPoses(id, pose, true);
    std::erase_if(poses, [&](const auto& linked) {
      const auto found = snapshot.find(linked.first);
      return found == snapshot.end() || !found->second->latched.isActiveIn(kSliced);
    });
    poses[id] = pose;
  }
  return selection;
}

void TargetDetector::recordErrorHistogram(const TargetInfo& target) {
  const int maxError = configurationOf(target).maxDescriptorError;
  errorHistograms_[target.id].push_back(
      {target.history.back().correspondences, target.fingerprint.features, maxError});
}

/// One more than the frame features with a good match, so that a score is never 0 by this factor.
void TargetDetector::recordGoodMatchCount(const TargetInfo& target, const Features& frameFeatures,
                                          int maxError) {
  std::vector<char> matched(frameFeatures.size());
  for (const auto& match : target.history.back().correspondences) {
    if (match.error <= maxError) matched[match.queryIndex] = 1;
  }
  const auto count = static_cast<int>(std::count(matched.begin(), matched.end(), 1));
  goodMatchCounts_[target.id].push_back(1 + count);
}

}  // namespace zembrit::tracking
