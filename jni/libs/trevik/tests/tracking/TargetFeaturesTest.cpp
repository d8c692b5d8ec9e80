/*
 * Checks how a target's features come about and change: the orientation of a corner, extraction
 * over twelve scales, the shrinking of large pictures, the learning of rare bins from sightings,
 * and the reduction to features with enough hits. Features are referred to by their index in the
 * fingerprint, from the buckets of its index table. The tests therefore check these numbers
 * whenever features are added or removed.
 */
#include <gmock/gmock.h>

#include <numbers>
#include <numeric>

#include "testkit/Images.h"
#include "trevik/corner/CornerOrientation.h"
#include "trevik/tracking/TargetFeatureExtraction.h"
#include "trevik/tracking/TargetInfo.h"

// How a target's features are made, relearnt and thinned out.
namespace zembrit::tracking {
namespace {

using namespace testing;
using feature::LuminanceFingerprint;

TEST(CornerOrientation, PointsAwayFromTheLightAndHardlyCountsTheAxes) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const auto orientationWith = [](std::initializer_list<std::pair<int, int>> lit) {
    // The centre (10.4, 20.6) is rounded to pixel (10, 21), from which the offsets are counted.
    img::GreyImage image = testkit::filledImage<unsigned char>(20, 30, 0);
    for (const auto& [dx, dy] : lit) image(10 + dx, 21 + dy) = 255;
    return corner::cornerOrientation(image, 10.4F, 20.6F);
  };
  EXPECT_FLOAT_EQ(orientationWith({{3, 0}}), kPi);
  EXPECT_FLOAT_EQ(orientationWith({{0, 3}}), 1.5F * kPi);
  EXPECT_FLOAT_EQ(orientationWith({{-2, -2}}), 0.25F * kPi);
  EXPECT_NEAR(orientationWith({{3, -1}}), kPi - 0.3221F, 1e-4F);
  // Counted in full, the pixel at (3, 0) would swing the angle far round. Lying on an axis it
  // shifts the direction set by (-1, 3) by less than 0.002.
  EXPECT_NEAR(orientationWith({{-1, 3}, {3, 0}}), 1.5F * kPi + 0.3221F, 2e-3F);
}

TEST(TargetFeatures, LieOnThePicturesOwnCornersAtEveryScale) {
  img::GreyImage picture = testkit::filledImage<unsigned char>(400, 300, 0);
  // The bright box covers x from 80 to 279 and y from 100 to 219, so its centre is (179.5, 159.5)
  // and its corners lie about 100 and 60 from there.
  for (int y = 100; y < 220; ++y) std::fill_n(&picture(80, y), 200, 200);
  const auto untouched = testkit::bytesOf(picture);
  LuminanceFingerprint fingerprint;
  extractTargetFeatures(picture.view(), fingerprint);
  EXPECT_TRUE(testkit::bytesOf(picture) == untouched);

  std::vector<int> perLevel(12);
  for (const auto& feature : fingerprint.features) {
    // One pixel of a level, in pixels of the picture: 1 at level 0, about 8.9 at level 11. The
    // tolerance grows with it.
    const float levelPixel = std::pow(0.82F, static_cast<float>(-feature.level));
    EXPECT_NEAR(std::abs(feature.x - 179.5F), 100, 3 * levelPixel);
    EXPECT_NEAR(std::abs(feature.y - 159.5F), 60, 3 * levelPixel);
    EXPECT_EQ(feature.orientation, 0);
    int rareBins = 0;
    for (const std::uint64_t mask : feature.binMasks) rareBins += std::popcount(mask);
    // Each of the 64 samples falls into one of five bins, which leaves the other four rare.
    EXPECT_EQ(rareBins, 4 * 64);
    ++perLevel.at(feature.level);
  }
  // One feature for each of the box's four corners, at every level.
  EXPECT_THAT(perLevel, Each(4));
}

TEST(TargetFeatures, AreAppendedToEveryBucketAsFarAsTheyCanBeNumbered) {
  const img::RgbImage photo = testkit::loadRgbPhoto("ihc.jpg");
  LuminanceFingerprint fingerprint;
  extractTargetFeatures(photo.view(0, 0, 200, 24), fingerprint);
  EXPECT_THAT(fingerprint.features, IsEmpty());

  extractTargetFeatures(photo, fingerprint);
  const std::size_t count = fingerprint.features.size();
  // The lower bound matters further down: 65,000 and 2000 more exceed what a 16-bit index can
  // number.
  EXPECT_THAT(count, AllOf(Gt(2000U), Le(2700U)));
  extractTargetFeatures(photo, fingerprint);
  std::vector<std::uint16_t> all(2 * count);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_THAT(fingerprint.indexTable.buckets, Each(all));

  fingerprint.features.resize(65'000);
  EXPECT_THROW(extractTargetFeatures(photo, fingerprint), std::runtime_error);
  // The failed call must leave the buckets as they were, with no index added.
  EXPECT_THAT(fingerprint.indexTable.buckets, Each(all));
}

TEST(TargetFeatures, ALargePictureIsShrunkWithoutAliasing) {
  // Stripes too fine for the small picture, whose every pixel would fall on a bright one.
  img::GreyImage stripes(3200, 50);
  // The width is a multiple of 10, so the stripes stand upright. Columns 0, 10, 20 and so on are
  // all bright, and picking every tenth would give 200 throughout instead of about 100.
  for (int i = 0; i < 3200 * 50; ++i) stripes.data[i] = (i + 2) % 10 < 5 ? 200 : 0;
  const img::GreyImage shrunk = shrinkForFingerprint(stripes);
  ASSERT_THAT(std::pair(shrunk.width, shrunk.height), Pair(320, 5));
  // Five columns at either end are left out of the check.
  EXPECT_THAT(testkit::bytesOf(shrunk.view(5, 0, 310, 5)), Each(AllOf(Gt(90), Lt(105))));

  const img::GreyImage small = stripes.view(0, 0, 320, 50);
  EXPECT_TRUE(testkit::bytesOf(shrinkForFingerprint(small)) == testkit::bytesOf(small));
}

TEST(TargetFeatures, ModelCallsBinsBelowEightPercentRareAndStartsAnewWhenItsCountWraps) {
  FeatureHistogramData_HIP histogram;
  for (int i = 0; i < 40; ++i) {
    EXPECT_FALSE(histogram.isDueForLearning()) << i;
    feature::hip::BinMasks seen{};
    // Only sample 0 is ever seen: 3 times in bin 0 (7.5%), 4 times in bin 1 (10%) and 33 times in
    // bin 2.
    seen[i < 3 ? 0 : i < 7 ? 1 : 2] = 0b01;
    histogram.observe(seen);
  }
  EXPECT_TRUE(histogram.isDueForLearning());
  feature::hip::BinMasks reference{0b10, 0b11, 0b01, 0b00, 0b11};
  histogram.learn(reference);
  // Bit 0 is learnt anew: rare in bins 0, 3 and 4. Bit 1 belongs to a sample without sightings and
  // keeps what the reference had.
  EXPECT_THAT(reference, ElementsAre(0b11, 0b10, 0b00, 0b01, 0b11));

  // At the 60th: 5 sightings are 8.3%, and 4 are 6.7%.
  FeatureHistogramData_HIP close;
  for (int i = 0; i < 60; ++i) {
    feature::hip::BinMasks seen{};
    seen[i < 5 ? 0 : i < 9 ? 1 : 2] = 0b01;
    close.observe(seen);
  }
  ASSERT_TRUE(close.isDueForLearning());
  feature::hip::BinMasks rare{};
  close.learn(rare);
  EXPECT_THAT(rare, ElementsAre(0b00, 0b01, 0b00, 0b01, 0b01));

  histogram.numUpdates = 65535;
  histogram.observe(reference);
  // The count would pass 65535, so everything is cleared, and this sighting is not counted either.
  EXPECT_THAT(histogram, FieldsAre(Each(0), Each(0U), 0));
}

TEST(TargetFeatures, ReductionKeepsThoseAboveTheCutoffOfTheirLevel) {
  struct Case {
    std::vector<int> levels;
    std::vector<std::uint32_t> hits;
    float keepFraction;
    std::vector<float> kept;
    std::vector<std::uint16_t> oddOnes;
  };
  const Case cases[] = {
      {{0, 0, 0}, {3, 5, 2}, 0.6F, {1}, {0}}, {{0, 0, 0, 0}, {4, 4, 1, 1}, 0.5F, {}, {}},
      {{0, 0}, {10, 1}, 0.9F, {}, {}},        {{2, 2, 0, 0, 5}, {1, 0, 7, 1, 0}, 1, {2, 3, 0}, {1}},
      {{0, 0}, {}, 0.5F, {0, 1}, {1}},
  };
  for (const Case& c : cases) {
    TargetInfo target;
    for (std::uint16_t i = 0; i < c.levels.size(); ++i) {
      // The x keeps a feature's old number, so the survivors can be told apart after the
      // reduction.
      target.fingerprint.features.push_back({.x = static_cast<float>(i), .level = c.levels[i]});
      if (i % 2) target.fingerprint.indexTable.buckets[7].push_back(i);
    }
    target.inlierHits = c.hits;
    // The list is empty; only whether the pointer survives is checked.
    target.featureHistograms = std::make_unique<std::vector<FeatureHistogramData_HIP>>();
    target.reduceFeatures(c.keepFraction);

    std::vector<float> kept;
    for (const auto& feature : target.fingerprint.features) kept.push_back(feature.x);
    EXPECT_EQ(kept, c.kept);
    // The buckets are renumbered to match. In the fourth case the survivors are ordered by level,
    // old 2 and 3 from level 0 and then 0 from level 2, so the odd one, 3, becomes 1.
    EXPECT_EQ(target.fingerprint.indexTable.buckets[7], c.oddOnes);
    EXPECT_THAT(target.inlierHits, IsEmpty());
    // Without recorded hits nothing is dropped, and the histograms stay.
    EXPECT_EQ(target.featureHistograms != nullptr, c.hits.empty());
  }
}

}  // namespace
}  // namespace zembrit::tracking
