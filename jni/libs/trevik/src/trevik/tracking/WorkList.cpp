#include <algorithm>
#include <cmath>
#include <numeric>

#include "trevik/tracking/DetectionPass.h"

namespace zembrit::tracking {
namespace {

constexpr unsigned kMinSliceSize = 20;
constexpr std::size_t kRecordedFrames = 5;

/// The largest error of a match that speaks for its target.
constexpr int kGoodMatchError = 3;
/// The same among equal scores. A target made from a picture often has no good match although it
/// is in view, and would never get its turn behind a dozen others without one.
constexpr int kFairMatchError = 8;

bool isInSlice(int targetIndex, std::size_t targetCount, int sliceDivisor, unsigned frameCounter) {
  const auto count = static_cast<unsigned>(targetCount);
  const unsigned sliceSize = std::max(count / static_cast<unsigned>(sliceDivisor), kMinSliceSize);
  const unsigned sliceCount = (count + sliceSize - 1) / sliceSize;
  return static_cast<unsigned>(targetIndex) / sliceSize == frameCounter % sliceCount;
}

bool takesPart(const TargetInfo& target) {
  return target.latched.active && target.latched.mode > kNotScanned &&
         target.fingerprint.auxiliaryValue == 0;
}

void sortByVisibility(TargetList& targets) {
  std::stable_sort(targets.begin(), targets.end(), compareByVisibilityCost);
}

}  // namespace

/// The targets to locate, the likeliest first.
TargetList TargetDetector::chooseWorkList(Pass& pass) {
  const Selection selection = selectLinkedPoses(pass.snapshot);
  const FrameSize frame{frame_.width, frame_.height};
  regionCache_.clear();
  for (const auto& [id, target] : pass.snapshot) {
    if (!takesPart(*target)) continue;
    target->history.back().features = pass.features;
    sortTarget(pass, *target);
    rankLinkedTargets(pass.snapshot, *target, selection, frame, pass.candidates);
    updateRegionCache(pass.snapshot, *target, selection, frame, regionCache_);
  }

  TargetList& scanned = pass.scannedTargets;
  if (!pass.focused && !pass.features->empty()) {
    rankByMatches(scanned, pass.features->size());
  } else {
    sortByVisibility(scanned);
  }
  sortByVisibility(pass.candidates);
  for (TargetInfo* candidate : pass.candidates) std::erase(scanned, candidate);
  ageRecords(pass.snapshot);

  const std::ptrdiff_t room =
      static_cast<std::ptrdiff_t>(latched_.scanCount) - std::ssize(pass.candidates);
  TargetList work = pass.candidates;
  work.insert(work.end(), pass.focusedTargets.begin(), pass.focusedTargets.end());
  work.insert(work.end(), scanned.begin(),
              scanned.begin() + std::clamp<std::ptrdiff_t>(room, 0, std::ssize(scanned)));
  return work;
}

/// Puts the target on the list of its mode. A scanning frame matches it now, in order to rank it.
void TargetDetector::sortTarget(Pass& pass, TargetInfo& target) {
  if (target.latched.mode == kFocused) pass.focusedTargets.push_back(&target);
  if (target.latched.mode != kSliced) return;
  if (pass.focused) {
    pass.scannedTargets.push_back(&target);
    return;
  }
  if (isInSlice(target.index, pass.snapshot.size(), latched_.scanSliceDivisor, frameCounter_)) {
    pass.scannedTargets.push_back(&target);
    matchTarget(pass, target);
  }
  if (!pass.features->empty()) {
    recordErrorHistogram(target);
    recordGoodMatchCount(target, *pass.features, kGoodMatchError);
  }
}

/// By the good matches of this frame and of the latest ones. All have records of this frame.
void TargetDetector::rankByMatches(TargetList& targets, std::size_t featureCount) const {
  std::vector<std::pair<std::pair<float, int>, TargetInfo*>> scored;
  for (TargetInfo* target : targets) {
    const auto& counts = goodMatchCounts_.at(target->id);
    const float meanCount =
        std::accumulate(counts.begin(), counts.end(), 0.0F) / static_cast<float>(counts.size());
    const ErrorHistogram& histogram = errorHistograms_.at(target->id).back();
    const float score = static_cast<float>(histogram.countUpTo(kGoodMatchError)) *
                        std::sqrt(meanCount / static_cast<float>(featureCount));
    scored.push_back({{score, histogram.countUpTo(kFairMatchError)}, target});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::transform(scored.begin(), scored.end(), targets.begin(),
                 [](const auto& entry) { return entry.second; });
}

void TargetDetector::prepareRecords(const TargetMap& snapshot) {
  for (const auto& [id, target] : snapshot) {
    errorHistograms_.try_emplace(id, kRecordedFrames);
    goodMatchCounts_.try_emplace(id, kRecordedFrames);
  }
}

/// The records of a removed target fade frame by frame.
void TargetDetector::ageRecords(const TargetMap& snapshot) {
  for (auto records = errorHistograms_.begin(); records != errorHistograms_.end();) {
    auto& [id, histograms] = *records;
    const bool removed = !snapshot.contains(id);
    if (removed && !histograms.empty()) histograms.pop_front();
    if (removed && histograms.empty()) {
      goodMatchCounts_.erase(id);
      records = errorHistograms_.erase(records);
    } else {
      ++records;
    }
  }
}

}  // namespace zembrit::tracking
