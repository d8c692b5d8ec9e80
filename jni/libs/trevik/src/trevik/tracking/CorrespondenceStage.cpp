#include <algorithm>
#include <set>
#include <tuple>

#include "ostrium/thread/FanOut.h"
#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {
namespace {

/// A feature from a single picture calls four bins in five rare, so even true matches err much.
constexpr int kPictureErrorLimit = 63;

/// The largest error of a match that votes for its level.
constexpr int kVotingError = 1;
constexpr double kKeptLevelShare = 0.2;

std::set<int> bestLevels(const Matches& matches, const Features& references, std::size_t count) {
  std::map<int, int> votes;
  for (const auto& match : matches) {
    votes[references[match.referenceIndex].level] += match.error <= kVotingError;
  }
  std::vector<std::pair<int, int>> ranking(votes.begin(), votes.end());
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::set<int> levels;
  for (std::size_t i = 0; i < std::min(count, ranking.size()); ++i) levels.insert(ranking[i].first);
  return levels;
}

}  // namespace

/// Leaves the best match of each frame feature that has one, in the features' order.
void TargetDetector::findCorrespondences(TargetInfo& target, const Features& frameFeatures,
                                         MatchStatistics* statistics) {
  const Configuration& configuration = configurationOf(target);
  const int limit =
      target.fingerprint.detectorFlag == 1 ? kPictureErrorLimit : configuration.maxDescriptorError;
  const feature::BestMatchFinder& finder = target.matchFinder();
  const auto count = static_cast<int>(frameFeatures.size());

  Matches& matches = target.history.back().correspondences;
  matches.resize(frameFeatures.size());
  for (int i = 0; i < count; ++i) matches[i].queryIndex = i;
  thread::fanOut(&threadPool_, numThreads_, [&](int share) {
    const auto [begin, end] = thread::rangeOfShare(share, numThreads_, count);
    finder.find(std::span(frameFeatures).subspan(begin, end - begin), limit,
                std::span(matches).subspan(begin, end - begin));
  });
  std::erase_if(matches, [](const auto& match) {
    return match.referenceIndex == feature::BestMatchFinder::kNoMatch;
  });

  if (!statistics || !latched_.guideHomography) return;
  const Eigen::Matrix3f& guide = *latched_.guideHomography;
  const Features& references = target.fingerprint.features;
  const float threshold = configuration.detectionThreshold;
  std::tie(statistics->allPairsNear, statistics->allPairsFar) =
      collectGuidedMatchStatistics(guide, frameFeatures, references, threshold);
  std::tie(statistics->matchesNear, statistics->matchesFar) =
      collectGuidedMatchStatistics(guide, frameFeatures, references, threshold, matches);
}

/// For a target that was learnt from many viewpoints, one a level, keeps the matches of the fifth
/// of the levels that fit the frame best.
void TargetDetector::selectReferenceLevels(TargetInfo& target) const {
  Matches& matches = target.history.back().correspondences;
  if (!target.fingerprint.extendedViewpoint) return;

  const Features& references = target.fingerprint.features;
  const auto share = static_cast<std::size_t>(getPyramidLevelCount() * kKeptLevelShare + 0.5);
  const std::set<int> kept = bestLevels(matches, references, std::max<std::size_t>(share, 1));
  std::erase_if(matches, [&](const auto& match) {
    return !kept.contains(references[match.referenceIndex].level);
  });
}

}  // namespace zembrit::tracking
