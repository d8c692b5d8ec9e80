/*
 * Runs the detector's stages one at a time: matching, choice of levels, homography, pose,
 * smoothing, choice of linked targets and outline. The fixture registers a small target, takes a
 * snapshot and gives the target a blank history entry. A test then writes into that entry what
 * earlier stages would have left there, calls one stage and reads the result from the same entry
 * or from the return value. Stages that compare with the past need an earlier found entry, which
 * afterFinding supplies. The last test samples image patches without the fixture.
 */
#include <cmath>
#include <numbers>

#include "ostrium/geom/Transform.h"
#include "testkit/Images.h"
#include "testkit/Matchers.h"
#include "trevik/tracking/PoseStage.h"
#include "trevik/tracking/TargetDatabase.h"
#include "trevik/tracking/TargetDetector.h"

// Single stages, on history entries that are made by hand.
namespace zembrit::tracking {
namespace {

using namespace testing;
using feature::LuminanceFingerprint;
using geom::EulerPose;

constexpr float kDegree = std::numbers::pi_v<float> / 180;
constexpr FrameSize kFrame{640, 480};

/// For a target of 100 pixels and 100 units, which at a distance of 500 shows at its own size.
Eigen::Matrix3f homographyAt(float x, float roll = 0) {
  // The result maps frame pixels to picture pixels: the frame point (320 + x, 240) goes to the
  // origin, is turned there by the roll, and lands on the picture's centre (50, 50).
  const Eigen::Matrix3f toCentre{{1, 0, -320 - x}, {0, 1, -240}, {0, 0, 1}};
  const Eigen::Matrix3f toPicture{{1, 0, 50}, {0, 1, 50}, {0, 0, 1}};
  return toPicture * geom::axisRotation(geom::Axis::Z, roll) * toCentre;
}

class Stages : public Test {
 protected:
  // The principal point (320, 240) is the one that homographyAt takes as the frame's centre; the
  // two must agree for the expected shifts to hold.
  Stages() { detector.setCameraMatrix(500, 500, 320, 240); }

  /// With one blank history entry.
  TargetInfo& add(const std::string& id, int mode, LuminanceFingerprint fingerprint = {}) {
    fingerprint.imageWidth = fingerprint.imageHeight = 100;
    fingerprint.targetWidth = fingerprint.targetHeight = 100;
    TargetDatabase(&detector).addTargetFromFingerprint(fingerprint, id, 1);
    detector.setTargetMode(id, mode);
    snapshot = detector.takeSnapshot();
    History& history = snapshot[id]->history;
    history.capacity = 15;
    history.push(1);
    return *snapshot[id];
  }

  /// Makes the newest entry a found one, and begins the next.
  static HistoryEntry& afterFinding(TargetInfo& target, const EulerPose& pose) {
    // The target must already have an entry, as add leaves it. The found entry becomes the second
    // newest, and the one returned is still blank and not valid.
    target.history.back().valid = true;
    target.history.back().pose = pose;
    target.history.push(2);
    return target.history.back();
  }

  // The detector holds a pointer to the links, so they are declared before it and destroyed after
  // it.
  core::tracking::TargetLinkGraph links;
  TargetDetector detector{&links};
  TargetMap snapshot;
};

TEST_F(Stages, MatchingStaysBelowTheErrorLimitAndSortsByTheGuide) {
  // The errors of the three frame features are 15, 16 and 62.
  LuminanceFingerprint fingerprint;
  // All 64 bits of the first mask are set and the other masks are empty, so the error is the
  // number of bits that a frame feature has in its first mask.
  fingerprint.features = {{.x = 10, .level = 0, .binMasks = {~0ULL}}};
  fingerprint.indexTable.buckets[4] = {0};
  const auto erring = [](int error, float x) {
    // The shift is defined only for errors below 64.
    const std::uint64_t bits = (1ULL << error) - 1;
    return feature::LuminanceFeature{.x = x, .binMasks = {bits, ~bits}, .binIndex = 4};
  };
  const Features frame{erring(15, 30), erring(16, 20), erring(62, 36), erring(63, 20)};

  TargetInfo& learnt = add("learnt", kSliced, fingerprint);
  detector.findCorrespondences(learnt, frame, nullptr);
  // A match names the frame feature, the target feature and the error. With detectorFlag unset 15
  // passes and 16 does not; with it set, below, 62 passes and 63 does not.
  EXPECT_THAT(learnt.history.back().correspondences, ElementsAre(FieldsAre(0, 0, 15)));

  fingerprint.detectorFlag = 1;
  // The guide takes the target's feature from x = 10 to 20 in the frame. The frame features at 20
  // and 30 count as near it, the one at 36 as away from it.
  detector.setGuideHomography(Eigen::Vector3f(2, 2, 1).asDiagonal());
  TargetInfo& picture = add("picture", kSliced, fingerprint);
  MatchStatistics statistics;
  detector.findCorrespondences(picture, frame, &statistics);
  // The first two lists hold 64 minus the error, near and away, for every pair compared, hence the
  // 1 for error 63. The last two hold the errors of the matches that passed.
  EXPECT_THAT(statistics, FieldsAre(ElementsAre(49, 48, 1), ElementsAre(2), ElementsAre(15, 16),
                                    ElementsAre(62)));
}

TEST_F(Stages, KeepsTheMatchesOfTheBestFifthOfTheLevels) {
  const Matches matches{{0, 0, 0}, {1, 1, 1}, {2, 1, 0}, {3, 1, 9},
                        {4, 2, 2}, {5, 2, 2}, {6, 2, 2}};
  // A fifth of the levels is rounded, with one as the least, and levels without features count
  // too: 2 and 7 levels keep one, 8 keep two (1.6), 13 keep three (2.6).
  for (const auto& [topLevel, kept] : {std::pair{1, 3U}, {6, 3}, {7, 4}, {12, 7}}) {
    LuminanceFingerprint fingerprint;
    fingerprint.extendedViewpoint = true;
    fingerprint.features = {{.level = 0}, {.level = 1}, {.level = topLevel == 1 ? 0 : topLevel}};
    TargetInfo& target = add("a", kSliced, fingerprint);
    target.history.back().correspondences = matches;
    detector.selectReferenceLevels(target);
    // The number of matches alone does not decide. With topLevel 1, level 0 has four matches and
    // level 1 three, yet three are kept, the one with error 9 among them.
    EXPECT_THAT(target.history.back().correspondences, SizeIs(kept)) << topLevel;
  }
}

TEST_F(Stages, ErrorHistogramAccumulatesByLevel) {
  const Features references{{.level = 2}, {.level = 32767}};
  const ErrorHistogram histogram({{0, 0, 0}, {1, 0, 2}, {2, 0, 5}, {3, 1, 3}, {4, 1, 17}},
                                 references, 16);
  std::vector<int> row;
  for (int error = 0; error < 7; ++error) row.push_back(histogram.countUpTo(error, 2));
  // Level 2 has the errors 0, 2 and 5, so the running count steps up at just those places.
  EXPECT_THAT(row, ElementsAre(1, 1, 2, 2, 2, 3, 3));
  EXPECT_EQ(histogram.countUpTo(3), 3);
  // Without a level all levels are counted. The error 17 lies above the histogram's limit of 16
  // and is left out.
  EXPECT_EQ(histogram.countUpTo(16), 4);
}

TEST_F(Stages, DetectionNeedsEnoughInliersAmongTheBestMatches) {
  LuminanceFingerprint fingerprint;
  Features frame;
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>(i * 37 % 200), y = static_cast<float>(i * i * 11 % 170);
    fingerprint.features.push_back({.x = x, .y = y, .level = 0});
    frame.push_back({.x = x + 50, .y = y});
  }
  detector.setRefineHomographyLM(1);
  // The 28 right matches have the errors 28 down to 1, so a limit of 28 takes exactly those,
  // though they come last in the list. Three matches are too few for a homography; 27 give one,
  // with all as inliers, but it is not yet valid.
  for (const auto& [limit, inliers] : {std::pair{0, 0U}, {3, 0}, {27, 27}, {28, 28}}) {
    detector.setConfiguration(kFocused, {.maxCorrespondences = limit});
    TargetInfo& target = add("a", kFocused, fingerprint);
    HistoryEntry& entry = target.history.back();
    // The first twelve are wrong, and have the highest errors.
    for (int i = 0; i < 40; ++i) entry.correspondences.push_back({i < 12 ? 39 - i : i, i, 40 - i});
    detector.detectHomography(target, frame);
    EXPECT_THAT(entry.inliers, SizeIs(inliers));
    EXPECT_EQ(entry.detectionHomographyValid, limit == 28);
    // With no inliers the mean has nothing to divide by and is NaN, which an ordinary comparison
    // would never call equal.
    EXPECT_THAT(entry.meanInlierError, NanSensitiveFloatEq(inliers == 0 ? NAN : 0));
  }
}

TEST_F(Stages, PoseBlendsDetectionAndTrackingButNotTheInterFrameTracker) {
  TargetInfo& target = add("a", kFocused);
  HistoryEntry& entry = target.history.back();
  entry.detectionHomography = homographyAt(10);
  entry.trackingHomography = homographyAt(20);
  entry.interFrameHomography = homographyAt(90);
  entry.interFrameHomographyValid = true;
  detector.estimatePoses(target, 0.8F, true);
  // The inter-frame tracker gets a pose of its own, but that alone does not make the entry valid.
  EXPECT_NEAR(entry.interFramePose.tx, 90, 0.01F);
  EXPECT_FALSE(entry.valid);

  entry.detectionHomographyValid = entry.trackingHomographyValid = true;
  detector.estimatePoses(target, 0.8F, true);
  EXPECT_TRUE(entry.valid);
  // The weight 0.8 belongs to detection: 0.8 * 10 + 0.2 * 20 = 12. The inter-frame shift of 90
  // would show if it had a part in this.
  EXPECT_THAT(entry.pose.toMatrix(),
              testkit::MatrixNear(geom::translationMatrix(12, 0, -500), 0.01F));
  EXPECT_THAT(entry.homography, testkit::MatrixNear(homographyAt(12), 1e-3F));
}

// With tracking at homographyAt(20) and detection tilted in the picture by a perspective term a,
// the entries blend at 0.15 into a tilt of 0.15 a. At a = 0.06 detection puts the picture's corner
// (100, 100) 170 pixels from where tracking does, the blend 1273 pixels: by hand, 100 / (1 - 100 a)
// against 100 / (1 - 15 a). A mild tilt blends as the entries do.
TEST_F(Stages, PoseKeepsTheFrameHomographyBetweenItsSources) {
  for (const float tilt : {0.001F, 0.06F}) {
    SCOPED_TRACE(testing::Message() << "tilt " << tilt);
    TargetInfo& target = add("a", kFocused);
    HistoryEntry& entry = target.history.back();
    const Eigen::Matrix3f tilted{{1, 0, 0}, {0, 1, 0}, {tilt, 0, 1}};
    entry.trackingHomography = homographyAt(20);
    // The tilt is applied after the map into the picture, so it divides by 1 + tilt * x with x in
    // picture pixels.
    entry.detectionHomography = tilted * homographyAt(20);
    entry.detectionHomographyValid = entry.trackingHomographyValid = true;
    detector.estimatePoses(target, 0.15F, true);
    // Both poses must exist. Otherwise tracking's homography could be kept merely because
    // detection had no pose to blend.
    ASSERT_TRUE(entry.detectionPoseValid && entry.trackingPoseValid);
    const Eigen::Matrix3f blended =
        0.15F * entry.detectionHomography + 0.85F * entry.trackingHomography;
    EXPECT_THAT(entry.homography,
                testkit::MatrixNear(tilt < 0.01F ? blended : entry.trackingHomography, 1e-5F));
  }
}

TEST_F(Stages, PoseIsCorrectedInThePictureAndRejectedWhenItJumpsUpOrIsNotFinite) {
  TargetInfo& target = add("a", kFocused);
  const auto camera = *detector.settings().cameraMatrix;
  const auto poseBy = [&](const Eigen::Matrix3f& homography, bool rejectJumps = true) {
    return estimateStagePose(homography, target, camera, 1, rejectJumps);
  };
  // A homography of zeros yields no pose at all instead of one with NAN in it.
  EXPECT_FALSE(poseBy(Eigen::Matrix3f::Zero()));
  EXPECT_NEAR(poseBy(homographyAt(0, 0.8F)).value().rz, 0.8F, 1e-3F);

  afterFinding(target, {0, 0, 0, 0, 0, -500});
  // The same roll passed above, when no found entry came before it. The limit lies between 0.78
  // and 0.8, and only for a rise: -0.8 passes.
  EXPECT_FALSE(poseBy(homographyAt(0, 0.8F)));
  EXPECT_TRUE(poseBy(homographyAt(0, 0.8F), false));
  EXPECT_TRUE(poseBy(homographyAt(0, 0.78F)));
  EXPECT_TRUE(poseBy(homographyAt(0, -0.8F)));

  // The picture's pixels, doubled about its centre: the target shows at half its size.
  detector.setHomographyCorrection("a", Eigen::Matrix3f{{2, 0, -50}, {0, 2, -50}, {0, 0, 1}});
  // The snapshot itself is not used; taking one hands the new correction on to the target.
  detector.takeSnapshot();
  EXPECT_THAT(poseBy(homographyAt(0)).value().toMatrix(),
              testkit::MatrixNear(geom::translationMatrix(0, 0, -1000), 0.1F));
}

TEST_F(Stages, SmoothingDampsSmallChangesAndPassesLargeOnes) {
  const std::array<float, 3> changeAngleAndShift[] = {{0.001F, 0.00001F, 0.000666F},
                                                      {0.01F, 0.0004F, 0.00666F},
                                                      {0.016F, 0.0016384F, 0.0128F},
                                                      {0.06F, 0.06F, 0.06F}};
  // The earlier pose is zero, so the result is the change times a factor. The rows fit (change /
  // 0.05)^2, at least 0.01, for the angle, and change / 0.02, at least 0.666, for the shift,
  // neither above 1: 0.016 gives 0.1024 and 0.8.
  for (const auto& [change, angle, shift] : changeAngleAndShift) {
    TargetInfo& target = add("a", kFocused);
    EulerPose& pose = afterFinding(target, {}).pose = {0, change, 0, 0, 0, change};
    TargetDetector::smoothPose(target);
    EXPECT_NEAR(pose.ry, angle, 1e-7F);
    EXPECT_NEAR(pose.tz, shift, 1e-7F);
  }
}

TEST_F(Stages, SelectsActiveSlicedTargetsAroundAPoseOfTheLastThreeFrames) {
  TargetInfo& focused = add("a", kFocused);
  add("sliced", kSliced);
  add("resting", kNotScanned);
  add("inactive", kSliced).latched.active = false;
  for (const char* id : {"sliced", "resting", "inactive", "unknown"}) {
    links.addLink(id, "a", Eigen::Matrix4f::Identity());
  }
  EXPECT_THAT(detector.selectLinkedPoses(snapshot), IsEmpty());
  afterFinding(focused, {});
  // The newest entry is always blank, so at age 1 the found one is just before it. The third push
  // leaves it four back, too old for the check after the loop.
  for (int age = 1; age <= 3; ++age, focused.history.push(3)) {
    EXPECT_THAT(detector.selectLinkedPoses(snapshot),
                ElementsAre(Pair("a", ElementsAre(Key("a"), Key("sliced")))));
  }
  EXPECT_THAT(detector.selectLinkedPoses(snapshot), IsEmpty());
}

TEST_F(Stages, ProposesLinkedTargetsThatAreBetterPlacedAndFaceTheCamera) {
  TargetInfo& focused = add("a", kFocused);
  TargetInfo& linked = add("b", kSliced);
  struct Case {
    float ownPan, pan, distance;
    bool proposed, givesRegion;
  };
  // At 250 the linked target shows twice as wide as the focused one at 500, so it is better
  // placed. It must face the camera, up to a pan between 59 and 61 degrees. The last two cases
  // turn it 99 and 101 degrees from the focused target, and only the first is proposed.
  for (const Case& c : {Case{0, 0, 500, false, false},
                        {0, 0, 600, false, false},
                        {0, 0.9F, 250, true, true},
                        {0, 1.1F, 250, true, false},
                        {0, 59, 250, true, false},
                        {0, 61, 250, false, false},
                        {-50, 49, 250, true, false},
                        {-50, 51, 250, false, false}}) {
    SCOPED_TRACE(Message() << c.ownPan << " " << c.pan << " " << c.distance);
    const TargetDetector::Selection selection{
        {"a",
         {{"a", EulerPose(0, c.ownPan * kDegree, 0, 0, 0, -500).toMatrix()},
          {"b", EulerPose(0, c.pan * kDegree, 0, 0, 0, -c.distance).toMatrix()}}}};
    TargetList candidates;
    detector.rankLinkedTargets(snapshot, focused, selection, kFrame, candidates);
    // The parentheses choose the constructor that takes a count, so false gives an empty list and
    // true a list with the linked target once.
    EXPECT_EQ(candidates, TargetList(c.proposed, &linked));
    TargetDetector::RegionCache cache;
    detector.updateRegionCache(snapshot, focused, selection, kFrame, cache);
    // Element (1, 0) is the y of the top left corner. The focused target's own outline puts it at
    // 240 - 50 = 190, the linked one at 240 - 100 = 140. Only a pan of about one degree or less
    // lets the linked outline serve as the region.
    EXPECT_EQ(cache.at("a")(1, 0) < 150, c.givesRegion);
    if (c.ownPan == 0) {
      // All of the target's 100 by 100 pixels are in the frame, so the cost is 1 minus the share
      // of the frame that they fill.
      EXPECT_FLOAT_EQ(focused.history.back().visibilityCost, 1 - 10'000.0F / (640 * 480));
    }
  }
}

TEST_F(Stages, AnOutlineDropsAVertexWhoseEdgesHardlyTurn) {
  // The float nearest to 5 pi / 180.
  const float tolerance = static_cast<float>(5 * std::numbers::pi / 180);
  ASSERT_EQ(tolerance, 0.08726646F);
  // From the top corner the points run clockwise on a screen. The vertex (102, 0) joins two edges
  // of one pixel's length, between which the cross product is exactly `rise`.
  const auto outlineFor = [&](float rise) {
    const std::vector<Point> points{{100, 0}, {101, 0}, {102, 0}, {103, rise}, {100, 10}};
    Features features;
    HistoryEntry entry;
    entry.detectionHomographyValid = true;
    // Feature, match and inlier share the index k, so the points reach the outline in the order
    // given.
    for (int k = 0; k < std::ssize(points); ++k) {
      features.push_back({.x = points[k].x(), .y = points[k].y()});
      entry.correspondences.push_back({k, k, 0});
      entry.inliers.emplace_back(k, 0.0F);
    }
    return detector.outlineOf(entry, features);
  };
  EXPECT_THAT(outlineFor(tolerance), SizeIs(5));
  // This is the largest float below the tolerance. The limit is strict: a turn equal to it leaves
  // five points, this one three, with (101, 0) and (102, 0) both gone.
  const float below = std::nextafter(tolerance, 0.0F);
  EXPECT_THAT(outlineFor(below), ElementsAre(Point(100, 0), Point(103, below), Point(100, 10)));
}

TEST(PatchFrame, SamplesATurnedGridAndTruncates) {
  img::GreyImage ramp(12, 12);
  // Each value tells its place, x + 20 * y, and the largest, 11 + 220 = 231, still fits into a
  // byte.
  for (int i = 0; i < 144; ++i) ramp.data[i] = static_cast<unsigned char>(i % 12 + 20 * (i / 12));
  PatchFrame frame;
  frame.assign(9, ramp, {{5.5F, 5, 30, 0}, {5.5F, 5, 30, 3.1415927F}, {5.5F, 5, 30, 6.28F}}, 2);
  EXPECT_THAT(frame.corners[0], FieldsAre(11, 10, -1, 0));
  const auto ends = [&](int i) {
    // The patch is five samples wide, so these are its top left, top right and bottom right ones.
    return std::tuple(frame.patches[i][0], frame.patches[i][4], frame.patches[i][24]);
  };
  // The first sample lies at (3.5, 3) and reads pixel (3, 3), 3 + 60 = 63; rounding up would give
  // 64. Half a turn swaps opposite corners, so 63 and 147 change places.
  EXPECT_THAT(ends(0), FieldsAre(63, 67, 147));
  EXPECT_THAT(ends(1), FieldsAre(147, 143, 63));
  EXPECT_THAT(ends(2), FieldsAre(66, 64, 144)) << "a full turn counts as 356 degrees";
}

}  // namespace
}  // namespace zembrit::tracking
