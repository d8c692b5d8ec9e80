/*
 * Checks both entry points of LuminanceMatcher against a brute-force count of the samples whose
 * bins differ. The random feature sets remember the bin of each sample, so the expected error
 * needs no bit masks. Expected matches are appended query by query in the order of the references,
 * and the matcher must return that same order whatever its thread count. The remaining tests cover
 * invalid index entries and the failures for a short mask, zero threads and a stopped pool.
 */
#include <gmock/gmock.h>

#include <random>

#include "ostrium/thread/ThreadPool.h"
#include "testkit/Matchers.h"
#include "trevik/feature/DescriptorMatcher.h"

namespace zembrit::feature {
namespace {

using testing::ElementsAre;
using Features = LuminanceMatcher::Features;
using Matches = LuminanceMatcher::Matches;
using IndexTable = hip::FeaturePolicyLuminance::IndexTable;

/// Random features, together with the bin of each of their samples.
struct FeatureSet {
  FeatureSet(int count, unsigned seed) : features(count), bins(count) {
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i) {
      features[i].binIndex = random() % 32;
      for (int sample = 0; sample < 64; ++sample) {
        // Two random samples agree in one case of five, so unrelated features differ in about 64 *
        // 4 / 5 = 51 samples. The limits 48 and 50 therefore split the pairs.
        bins[i][sample] = random() % 5;
        features[i].binMasks[bins[i][sample]] |= 1ULL << sample;
      }
    }
  }

  // Matching through the index uses QueryReferenceError and takes references with inverted masks,
  // while matching between frames takes them as they are.
  Features inverted() const {
    Features references = features;
    for (LuminanceFeature& reference : references) {
      for (std::uint64_t& mask : reference.binMasks) mask = ~mask;
    }
    return references;
  }

  Features features;
  std::vector<std::array<int, 64>> bins;
};

class Matching : public testing::Test {
 protected:
  // The error runs from 0 to 64 and must lie strictly below maxError, so 65 admits each pair and 0
  // admits none.
  void addIfBelow(int maxError, int query, int reference, Matches& matches) const {
    int error = 0;
    for (int s = 0; s < 64; ++s) error += frame_.bins[query][s] != target_.bins[reference][s];
    if (error < maxError) matches.push_back({query, reference, error});
  }

  static constexpr int kQueries = 50;
  static constexpr int kReferences = 900;
  const FeatureSet frame_{kQueries, 1};
  const FeatureSet target_{kReferences, 2};
  // Declared before the matcher, which holds its address, so that the pool is destroyed after it.
  thread::ThreadPool pool_{3, "Test"};
  LuminanceMatcher matcher_{&pool_, 1};
};

TEST_F(Matching, ThroughTheIndexEqualsBruteForceInBucketOrder) {
  IndexTable table;
  // Going down makes the buckets descending, so a matcher that sorted its output would fail. The
  // bucket of query 0 receives each reference, some of them twice, and duplicates must be reported
  // twice.
  for (int r = kReferences - 1; r >= 0; --r) {
    table.buckets[r % 29].push_back(r);
    table.buckets[frame_.features[0].binIndex].push_back(r);
  }
  for (const int maxError : {65, 50, 0}) {
    Matches expected;
    for (int q = 0; q < kQueries; ++q) {
      for (const int r : table.buckets[frame_.features[q].binIndex]) {
        addIfBelow(maxError, q, r, expected);
      }
    }
    for (const int threads : {4, 1, 3}) {
      Matches matches;
      matcher_.setNumThreads(threads);
      matcher_.matchMultiIndex(frame_.features, target_.inverted(), table, QueryReferenceError(),
                               maxError, matches);
      EXPECT_EQ(matches, expected) << threads << " threads, below " << maxError;
    }
  }
}

TEST_F(Matching, BetweenFramesEqualsBruteForceWhereTheMaskIsOne) {
  for (const int period : {3, 4}) {
    std::vector<char> mask;
    // Period 3 gives the values -1, 0, 1 and period 4 also 2. Only 1 selects a reference, hence
    // the start at r = 2 below.
    for (int r = 0; r < kReferences; ++r) mask.push_back(static_cast<char>(r % period - 1));
    Matches expected;
    for (int q = 0; q < kQueries; ++q) {
      for (int r = 2; r < kReferences; r += period) addIfBelow(48, q, r, expected);
    }
    for (const int threads : {4, 1}) {
      Matches matches;
      matcher_.setNumThreads(threads);
      matcher_.matchInterFrame(frame_.features, target_.features, mask, QueryQueryError(), 48,
                               matches);
      EXPECT_EQ(matches, expected) << threads << " threads";
    }
  }
}

TEST_F(Matching, SkipsEntriesThatNameNoFeatureAndQueriesWithoutABin) {
  IndexTable table;
  // 900 is one past the last reference and 0xFFFF far beyond, so only entry 7 names a feature.
  table.buckets.fill({kReferences, 7, 0xFFFF});
  Matches matches;
  // The first query keeps its default bin index and must find nothing, though each bucket lists 7.
  // The second is reference 7 itself, hence error 0.
  matcher_.matchMultiIndex({LuminanceFeature(), target_.features[7]}, target_.inverted(), table,
                           QueryReferenceError(), 65, matches);
  EXPECT_THAT(matches, ElementsAre(LuminanceCorrespondence{1, 7, 0}));
}

TEST_F(Matching, ReportsWhatItCannotWorkWith) {
  Matches matches;
  // One entry short of the number of references.
  std::vector<char> mask(kReferences - 1);
  const auto match = [&] {
    matcher_.matchInterFrame({}, target_.features, mask, QueryQueryError(), 48, matches);
  };
  EXPECT_THAT(match, testkit::FailsWith("OSTRIUM_FORCED_ASSERT"));

  mask.push_back(1);
  matcher_.setNumThreads(0);
  EXPECT_THROW(match(), std::length_error);

  matcher_.setNumThreads(2);
  // Comes last because the fixture's pool takes no tasks from here on.
  pool_.stop();
  EXPECT_THAT(match, testkit::FailsWith("thread::ThreadPool::addTask(): !alive_"));
}

}  // namespace
}  // namespace zembrit::feature
