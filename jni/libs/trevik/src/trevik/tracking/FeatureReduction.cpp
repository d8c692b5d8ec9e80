/*
 * Thins out a target's features by how often they were inliers. Each level gets its own cutoff, so
 * a level with many hits does not crowd out the others. The survivors' positions become the new
 * feature indices, and the index table is rewritten to match before the fingerprint is replaced.
 */
#include <algorithm>
#include <numeric>

#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {
namespace {

using Indices = std::vector<std::size_t>;

/// The count at which the running sum, largest first, passes the share; 0 when it never does.
std::uint32_t cutoffOf(std::vector<std::uint32_t> hits, float keepFraction) {
  std::sort(hits.begin(), hits.end(), std::greater());
  const std::uint32_t total = std::accumulate(hits.begin(), hits.end(), std::uint32_t{0});
  const float threshold = static_cast<float>(total) * keepFraction;
  std::uint32_t sum = 0;
  for (const std::uint32_t count : hits) {
    sum += count;
    // Hits of 5, 3, 1 and 1 with a fraction of 0.7 give a threshold of 7; the sums run 5, 8, so
    // the cutoff is 3.
    if (static_cast<float>(sum) > threshold) return count;
  }
  return 0;
}

/// By level, and within a level in their old order.
Indices chooseSurvivors(const Features& features, const std::vector<std::uint32_t>& hits,
                        float keepFraction) {
  std::map<int, Indices> levels;
  for (std::size_t i = 0; i < features.size(); ++i) levels[features[i].level].push_back(i);

  Indices survivors;
  for (const auto& [level, members] : levels) {
    std::vector<std::uint32_t> levelHits;
    // The checked access throws if there are fewer hit counts than features, which lets the copy
    // below index without a check.
    for (const std::size_t i : members) levelHits.push_back(hits.at(i));
    const std::uint32_t cutoff = cutoffOf(std::move(levelHits), keepFraction);
    // The comparison is strict: features that equal the cutoff go, and with a cutoff of 0 those
    // without a hit go.
    std::copy_if(members.begin(), members.end(), std::back_inserter(survivors),
                 [&](std::size_t i) { return hits[i] > cutoff; });
  }
  return survivors;
}

// Survivors are ordered by level, not by index, so it is the bucket that gets sorted for the
// search. Survivors 4, 7, 2 and a bucket of 2 and 7 give the new indices 1 and 2.
std::vector<std::uint16_t> renumber(std::vector<std::uint16_t> bucket, const Indices& survivors) {
  std::sort(bucket.begin(), bucket.end());
  std::vector<std::uint16_t> renumbered;
  for (std::size_t i = 0; i < survivors.size(); ++i) {
    if (std::binary_search(bucket.begin(), bucket.end(), survivors[i])) {
      renumbered.push_back(static_cast<std::uint16_t>(i));
    }
  }
  return renumbered;
}

}  // namespace

void TargetInfo::reduceFeatures(float keepFraction) {
  // Without hit counts there is nothing to judge by. As they are cleared below, a second call
  // changes nothing until new ones are gathered.
  if (inlierHits.empty()) return;
  const Indices survivors = chooseSurvivors(fingerprint.features, inlierHits, keepFraction);

  feature::LuminanceFingerprint reduced = fingerprint;
  reduced.features.clear();
  for (const std::size_t i : survivors) reduced.features.push_back(fingerprint.features[i]);
  for (auto& bucket : reduced.indexTable.buckets) bucket = renumber(std::move(bucket), survivors);

  fingerprint = std::move(reduced);
  featuresChanged();
  // Both go by the old indices.
  inlierHits.clear();
  featureHistograms.reset();
}

std::pair<unsigned, unsigned> TargetDetector::reduceTargetFeatures(const std::string& id,
                                                                   float keepFraction) {
  // `detect` holds the same mutex, so indices cannot change under a running frame.
  const std::lock_guard betweenFrames(frameMutex_);
  std::pair<unsigned, unsigned> counts;
  withTarget(id, [&](TargetInfo& target) {
    counts.first = static_cast<unsigned>(target.fingerprint.features.size());
    target.reduceFeatures(keepFraction);
    counts.second = static_cast<unsigned>(target.fingerprint.features.size());
  });
  return counts;
}

}  // namespace zembrit::tracking
