/*
 * Compares BestMatchFinder with a reference built from LuminanceMatcher on random data rich in
 * equal errors. For each target size and limit the finder fills one match per query, and the same
 * answer is derived by listing the pairs below the limit and keeping the first smallest one. One
 * seeded generator feeds queries and targets in turn, so an added or moved draw changes the data
 * that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "trevik/feature/BestMatchFinder.h"
#include "trevik/feature/DescriptorMatcher.h"

namespace zembrit::feature {
namespace {

using Features = LuminanceMatcher::Features;
using Matches = LuminanceMatcher::Matches;

/// From few bins, so that equal errors are common.
LuminanceFeature randomQuery(std::mt19937& random) {
  LuminanceFeature feature{.binIndex = static_cast<std::uint16_t>(random() % 4)};
  for (int sample = 0; sample < hip::kSampleCount; ++sample) {
    // Each sample goes to one of two neighbouring bins, so its bit is set in exactly one mask.
    feature.binMasks[(sample + random() % 2) % hip::kIntensityBinCount] |= 1ULL << sample;
  }
  return feature;
}

/// Bucket 0 lists all in order, 1 all in reverse, 2 some, and 3 none.
LuminanceFingerprint randomTarget(std::size_t count, const Features& queries,
                                  std::mt19937& random) {
  LuminanceFingerprint target;
  for (std::size_t i = 0; i < count; ++i) {
    // Every ninth feature copies one of the first 30 queries, which gives exact matches; queries
    // must hold at least 30.
    LuminanceFeature feature = i % 9 == 0 ? queries[random() % 30] : randomQuery(random);
    // References carry inverted masks, and all ones stands for a feature without samples.
    for (auto& mask : feature.binMasks) mask = i % 50 == 1 ? ~0ULL : ~mask;
    target.features.push_back(feature);
  }
  auto& buckets = target.indexTable.buckets;
  buckets[0].resize(count);
  std::iota(buckets[0].begin(), buckets[0].end(), 0);
  buckets[1].assign(buckets[0].rbegin(), buckets[0].rend());
  buckets[2].assign(buckets[0].begin(), buckets[0].begin() + count / 2);
  return target;
}

Matches firstBestOfAllPairs(const Features& queries, const LuminanceFingerprint& target,
                            int limit) {
  Matches pairs;
  LuminanceMatcher().matchMultiIndex(queries, target.features, target.indexTable,
                                     QueryReferenceError(), limit, pairs);
  // The limit is the starting error, so a query without a pair below it keeps kNoMatch.
  Matches best(queries.size(), {0, BestMatchFinder::kNoMatch, limit});
  for (const auto& [query, reference, error] : pairs) {
    // The strict comparison keeps the earliest of equal errors in bucket order.
    if (error < best[query].error) best[query] = {0, reference, error};
  }
  return best;
}

TEST(BestMatchFinder, AgreesWithTheFirstBestOfAllPairs) {
  std::mt19937 random(1);
  Features queries(200);
  std::generate(queries.begin(), queries.end(), [&] { return randomQuery(random); });
  // Queries with no samples, with only eight, and with samples set in two bins at once.
  queries[40] = {};
  queries[41] = {.binMasks = {0xFF}, .binIndex = 0};
  queries[42] = {.binMasks = {~0ULL, 0, 0xFF00FF}, .binIndex = 0};

  for (const std::size_t count : {0, 1, 2, 64, 65, 127, 128, 129, 1000}) {
    const LuminanceFingerprint target = randomTarget(count, queries, random);
    const BestMatchFinder finder(target);
    for (const int limit : {-1, 0, 1, 22, 63, 64, 65}) {
      Matches found(queries.size());
      finder.find(queries, limit, found);
      EXPECT_TRUE(found == firstBestOfAllPairs(queries, target, limit)) << count << " " << limit;
    }
  }
}

}  // namespace
}  // namespace zembrit::feature
