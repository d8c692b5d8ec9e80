/*
 * Films pictures with a synthetic camera, feeds the frames to a detector and compares what it
 * reports with the known pose of the picture. Each test builds its own Rig, which holds the
 * camera, the detector, the links and the clock, adds targets to it and then shows frames one at a
 * time or as a run of equal ones. Nothing can be reported before frame kFramesToFirstScan, so
 * tests usually show that many first. Beyond the reported ids and poses, tests read the history
 * entry of a target to learn which stage produced a result. The log level and the collected log
 * lines outlive a Rig, so tests that use them set them up and put the level back.
 */
#include <Eigen/Geometry>

#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

#include "host/LogHistory.h"
#include "ostrium/geom/Transform.h"
#include "ostrium/img/Resize.h"
#include "ostrium/log/Log.h"
#include "ostrium/util/ScopeExit.h"
#include "testkit/Images.h"
#include "tracking/DetectorFixture.h"
#include "trevik/tracking/TargetFeatureExtraction.h"

// From photos to poses, through the whole chain.
namespace zembrit::tracking {
namespace {

using namespace testing;
using testkit::collagePrint;
using testkit::Print;
using testkit::printOf;
using testkit::View;

TEST(Detection, FindsAPhotoHoweverItIsTurned) {
  const Print print = printOf("astronaut.jpg");
  for (const float roll : {0.0F, 90.0F, 180.0F}) {
    SCOPED_TRACE(Message() << "turned by " << roll);
    // A new Rig for each turn, so that no held target or learnt state from the previous turn helps
    // to find the photo.
    Rig rig;
    rig.add("photo", print);
    const View view{.roll = roll, .fill = 0.6F};
    const img::GreyImage frame = rig.camera.film(print, view);
    // Pins the first scan to one exact frame: one frame fewer than kFramesToFirstScan reports
    // nothing, and the next one must report the photo.
    EXPECT_THAT(rig.show(frame, kFramesToFirstScan - 1), IsEmpty());
    ASSERT_THAT(rig.show(frame), ElementsAre("photo"));
    EXPECT_LT(rig.camera.outlineError(print, rig.pose(), rig.camera.poseOf(print, view)), 2);
  }
}

TEST(Detection, ReportsNothingForABlankFrameOrAnotherPicture) {
  Rig rig;
  rig.add("photo", printOf("astronaut.jpg"));
  EXPECT_THAT(rig.show(rig.camera.blankFrame(), 10), IsEmpty());
  for (const char* other : {"camera.jpg", "coffee.jpg", "ihc.jpg", "rocket.jpg"}) {
    const img::GreyImage frame = rig.camera.film(printOf(other), {.fill = 0.9F});
    for (int i = 0; i < 10; ++i) EXPECT_THAT(rig.show(frame), IsEmpty()) << other;
    // The photo was matched against the other picture and refused. Without this check, the empty
    // results above would also pass if no scan had run at all.
    EXPECT_THAT(rig.entry("photo").correspondences, Not(IsEmpty())) << other;
  }
}

TEST(Detection, TurnsThePoseByAQuarterForPortraitOrientationZero) {
  const Print print = printOf("astronaut.jpg");
  Rig rig;
  rig.add("photo", print);
  rig.detector.setPortraitOrientation(0);
  // The 2 must leave the 0 in force, since the pose expected below is the one turned by a quarter.
  rig.detector.setPortraitOrientation(2);
  ASSERT_THAT(rig.show(rig.camera.film(print), kFramesToFirstScan), SizeIs(1));
  const Eigen::Matrix4f expected = rig.camera.poseOf(print, {.roll = -90});
  EXPECT_LT(rig.camera.outlineError(print, rig.pose(), expected), 3);
}

// Portrait orientation 0 sees the frame turned: a target point (X, Y, Z) of the eye under
// orientation 1 is (Y, -X, Z) under 0, as both fall on the same pixel.
Eigen::Matrix4f inOrientation(int orientation, const Eigen::Matrix4f& pose) {
  if (orientation == 1) return pose;
  Eigen::Matrix4f turn = Eigen::Matrix4f::Identity();
  // The values fill the block row by row, so (X, Y) becomes (Y, -X): the point (3, 5, Z) goes to
  // (5, -3, Z). Multiplied from the left, the turn acts in the space of the eye and so turns the
  // translation of the pose as well.
  turn.topLeftCorner<2, 2>() << 0, 1, -1, 0;
  return turn * pose;
}

// An app switches at a rotation of the screen, while a target is held.
TEST(Detection, ASwitchOfOrientationLosesNoFrameAndGivesNoPoseInTheOldOne) {
  const Print print = printOf("astronaut.jpg");
  const View view{.tilt = 10, .roll = 20, .fill = 0.6F};
  for (const int from : {1, 0}) {
    const int to = 1 - from;
    SCOPED_TRACE(Message() << "from " << from << " to " << to);
    Rig rig;
    rig.add("photo", print);
    rig.detector.setPortraitOrientation(from);
    const img::GreyImage frame = rig.camera.film(print, view);
    ASSERT_THAT(rig.show(frame, kFramesToFirstScan + 10), SizeIs(1));
    // Kept so that the detector can be asked, after the switch, for a moment before it. That
    // result had its pose in the old orientation and must no longer be handed out.
    const std::uint64_t beforeSwitch = rig.now;
    rig.detector.setPortraitOrientation(to);
    EXPECT_THAT(rig.detector.getDetectedKeys(beforeSwitch), IsEmpty());

    const Eigen::Matrix4f expected = inOrientation(to, rig.camera.poseOf(print, view));
    // Counted instead of asserted frame by frame, so that a failure tells how many of the 30
    // frames were lost.
    int withoutPose = 0;
    for (int i = 0; i < 30; ++i) {
      if (rig.show(frame).empty()) {
        ++withoutPose;
      } else {
        EXPECT_LT(rig.camera.outlineError(print, rig.pose(), expected), 3) << "frame " << i;
      }
    }
    EXPECT_EQ(withoutPose, 0);
  }
}

TEST(Detection, PatchTrackingCarriesATiltingPhoto) {
  const Print print = printOf("astronaut.jpg");
  Rig rig;
  rig.add("photo", print);
  // The first focused frame has no patches to go by yet.
  rig.show(rig.camera.film(print), kFramesToFirstScan + 1);

  std::string matched;
  for (int degrees = 1; degrees <= 30; ++degrees) {
    SCOPED_TRACE(degrees);
    const auto angle = static_cast<float>(degrees);
    // Tilt and shift grow together in small steps: each frame adds 1 degree and 0.0025 of shift,
    // which ends at 30 degrees and 0.075.
    const View view{.tilt = angle, .shiftX = angle / 400};
    ASSERT_THAT(rig.show(rig.camera.film(print, view)), ElementsAre("photo"));
    EXPECT_LT(rig.camera.outlineError(print, rig.pose(), rig.camera.poseOf(print, view)), 6);
    const HistoryEntry& entry = rig.entry("photo");
    EXPECT_GE(entry.patchInliers.size(), 24U);
    // Inliers of detection exist exactly when features were extracted for the frame, so a frame
    // carried by patches alone has neither.
    EXPECT_EQ(entry.inliers.empty(), entry.features->empty());
    // One letter for each frame: '.' when patches alone gave the pose, 'R' when detection had the
    // full weight of 1, 'd' when it had another weight.
    matched += entry.inliers.empty() ? '.' : entry.detectionWeight == 1 ? 'R' : 'd';
  }
  // Detection joins in on every fourth frame, and takes over on every thirtieth.
  EXPECT_EQ(matched, "...d...d...d...d...d...d...dR.");
  // More than 30 frames have been shown by now, so the history must have dropped its oldest
  // entries to hold 15.
  EXPECT_EQ(rig.target("photo").history.entries.size(), 15U);
}

TEST(Detection, PatchTrackingBridgesTenStoredFramesAndNoMore) {
  const Print print = printOf("astronaut.jpg");
  // With a gap of 8, the last frame of the photo, the gap and the frame that brings it back make
  // 10 frames. With a gap of 9 they make 11, one too many.
  for (const auto& [gap, tracked] : {std::pair{8, true}, {9, false}}) {
    Rig rig;
    rig.add("photo", print);
    const img::GreyImage frame = rig.camera.film(print);
    rig.show(frame, kFramesToFirstScan + 1);
    rig.detector.setDetectionModeCreator([](const std::string&) { return nullptr; });  // No rescan.
    EXPECT_THAT(rig.show(rig.camera.film(printOf("ihc.jpg")), gap), IsEmpty());
    EXPECT_THAT(rig.show(frame), ElementsAre("photo"));
    // The photo is reported in both cases, so this flag is what tells whether the patches carried
    // it across the gap.
    EXPECT_EQ(rig.entry("photo").trackingHomographyValid, tracked) << gap;
  }
}

TEST(Detection, InterFrameTrackerFindsTheStepBetweenTwoFrames) {
  const Print print = printOf("astronaut.jpg");
  Rig rig;
  rig.add("photo", print);
  rig.show(rig.camera.film(print), kFramesToFirstScan);
  // Dividing by the focal length turns 20 pixels into a shift of the camera's units, so the photo
  // moves 20 pixels to the right between the two frames.
  rig.show(rig.camera.film(print, {.shiftX = 20 / rig.camera.focalLength()}));

  const HistoryEntry& entry = rig.entry("photo");
  // Called directly, past the usual course of a frame. It leaves its result in the history entry,
  // which the reference taken above then shows.
  rig.detector.unmanaged().trackInterFrame(rig.target("photo"), *entry.features, 0, 0);
  ASSERT_TRUE(entry.interFrameHomographyValid);
  // The step leads from the newer frame back to the older one: what is at 340 now was at 320
  // before. The other homography takes the same point on to (160, 160), and is allowed three times
  // the error.
  EXPECT_LT((mapPoint(entry.interFrameStepHomography, {340, 240}) - Point(320, 240)).norm(), 0.5F);
  EXPECT_LT((mapPoint(entry.interFrameHomography, {340, 240}) - Point(160, 160)).norm(), 1.5F);
}

/// The photo is number 25 of 30.
void addThirtyTargets(Rig& rig, const Print& photo) {
  // The ids run from 100 to 129, all of three digits, so their order as text is also the order in
  // which they were added. The photo becomes 125.
  for (unsigned i = 0; i < 30; ++i) {
    rig.add(std::to_string(100 + i), i == 25 ? photo : collagePrint(i));
  }
}

TEST(Detection, FindsTheRightOneOfThirtyAndThenLetsTheOthersRest) {
  const Print print = printOf("coffee.jpg");
  Rig rig;
  addThirtyTargets(rig, print);
  std::vector<int> bestErrors;
  for (const float roll : {0.0F, 20.0F, 45.0F, 110.0F, 200.0F}) {
    SCOPED_TRACE(roll);
    // The blank frames make the detector let go of the photo, so that each turn has to be found by
    // a new scan over the other targets too.
    rig.show(rig.camera.blankFrame(), 20);
    const img::GreyImage frame = rig.camera.film(print, {.roll = roll});
    // Only twelve are tried in a frame, so the ranking must have put it among them.
    ASSERT_THAT(rig.show(frame), ElementsAre("125"));
    bestErrors.push_back(rig.entry("125").correspondences.front().error);
    EXPECT_THAT(rig.entry("100").correspondences, Not(IsEmpty()));
    EXPECT_THAT(rig.show(frame), ElementsAre("125"));
    // Target 100 was matched in the frame that found the photo. In the next one 125 is held, and
    // 100 must no longer cost any matching.
    EXPECT_THAT(rig.entry("100").correspondences, IsEmpty());
  }
  // The five turns together must bring a best error of at most 3 and one above it; otherwise only
  // one of the two cases would have been covered.
  EXPECT_THAT(bestErrors, AllOf(Contains(Le(3)), Contains(Gt(3)))) << "with and without a score";
}

TEST(Detection, MatchesOneSliceOfTheTargetsInAFrame) {
  const Print print = printOf("coffee.jpg");
  Rig rig;
  addThirtyTargets(rig, print);
  rig.detector.setScanSliceDivisor(4);
  const auto matched = [&](const char* id) { return !rig.entry(id).correspondences.empty(); };
  const img::GreyImage frame = rig.camera.film(print);

  // The first slice ends at 119 and the photo is 125, so the first scan cannot find it although it
  // is in full view. The next slice starts at 120 and does.
  EXPECT_THAT(rig.show(frame, kFramesToFirstScan), IsEmpty());
  EXPECT_TRUE(matched("100") && matched("119") && !matched("120") && !matched("129"));
  rig.show(rig.camera.blankFrame());  // Too few corners: the slices do not move on.
  EXPECT_THAT(rig.show(frame), ElementsAre("125"));
  EXPECT_TRUE(!matched("100") && !matched("119") && matched("120") && matched("129"));
}

TEST(Detection, TriesAThirdOfTheSlicedTargetsInAFrame) {
  struct Case {
    int targets;
    unsigned tried;  // the targets times 0.333, rounded to the nearest
  };
  // 40 times 0.333 is 13.32 and gives 13, while 41 times 0.333 is 13.653 and gives 14. Cutting off
  // the fraction would give 13 for both, so the pair tells rounding from truncation.
  for (const Case& c : {Case{40, 13}, Case{41, 14}}) {
    SCOPED_TRACE(c.targets);
    Rig rig;
    for (int i = 0; i < c.targets; ++i) {
      // An empty picture will do, as only the number of targets matters here.
      ASSERT_TRUE(rig.detector.addTargetFromImage(img::GreyImage(), 1, 1, std::to_string(i)));
    }
    rig.show(rig.camera.blankFrame(), kFramesToFirstScan);
    TargetDetector& core = rig.detector.unmanaged();
    // The share applies to sliced targets, so the last one added must be in that mode before the
    // count means anything.
    ASSERT_EQ(core.getTargetMode(std::to_string(c.targets - 1)), kSliced);
    EXPECT_EQ(core.getScanCount(), c.tried);
  }
}

/// Where the right print of a pan lies from the left one.
Eigen::Matrix4f besideTheLeft() {
  return geom::translationMatrix(0.22F, 0, 0);
}

Eigen::Matrix4f panPose(const testkit::PinholeCamera& camera, const Print& left, int step) {
  // The camera's view moves on by 0.01 a step, so the left print has gone from 0 to -0.3 at step
  // 30.
  return camera.poseOf(left, {.shiftX = -0.01F * static_cast<float>(step)});
}

/// Pans from one print to another beside it, and returns the letters of what each frame reported.
std::string panAcross(Rig& rig, const std::function<void(int step)>& beforeFrame) {
  const Print left = printOf("astronaut.jpg"), right = printOf("camera.jpg");
  const Eigen::Matrix4f beside = besideTheLeft();
  rig.add("L", left);
  rig.add("R", right);
  rig.link("L", "R", beside);
  rig.show(rig.camera.film(left), kFramesToFirstScan);

  std::string reported;
  for (int step = 0; step <= 30; ++step) {
    const Eigen::Matrix4f pose = panPose(rig.camera, left, step);
    img::GreyImage frame = rig.camera.blankFrame();
    rig.camera.draw(left, pose, frame);
    // The offset is given in the coordinates of the left print, so it is multiplied from the
    // right. In the other order it would be applied in the space of the eye.
    rig.camera.draw(right, pose * beside, frame);
    // Runs before the frame is shown, so the callback sees the detector as the previous frame left
    // it, and what it changes already counts for this frame.
    beforeFrame(step);
    // A frame without a result adds no letter and one with two results adds two, so 31 letters in
    // the string mean one report in each of the steps 0 to 30.
    for (const std::string& id : rig.show(frame)) reported += id;
  }
  return reported;
}

TEST(Detection, HandsOverToALinkedTargetOnceThatIsBetterPlaced) {
  Rig rig;
  // From step 25 on the right print shows more, while most of the left is still in view.
  EXPECT_THAT(panAcross(rig, [](int) {}), MatchesRegex("L{25,28}R{3,6}"));
  // After the handover the left print is no longer focused and goes back among the targets that
  // are scanned in slices.
  EXPECT_EQ(rig.detector.unmanaged().getTargetMode("L"), kSliced);
}

TEST(Detection, ALinkedTargetThatShowsMoreIsTriedFirstAndLendsItsRegionToPatchTracking) {
  setLogLevel(static_cast<int>(LogLevel::Verbose));
  // Puts the level back however the test ends, so that later tests in this process do not log at
  // the verbose level.
  const zembrit::util::ScopeExit silence([] { setLogLevel(0); });
  const Print left = printOf("astronaut.jpg"), right = printOf("camera.jpg");
  Rig rig;
  // Which print the region for the next frame's patches of the focused left one outlines. It was
  // chosen with the pose of the frame before the latest.
  std::string regions;
  const auto lookBack = [&](int step) {
    // Steps 0 and 1 have no pose two steps back. Once the left print has lost the focus nothing is
    // added, so the string covers only the frames in which it was focused.
    if (step < 2 || rig.detector.unmanaged().getTargetMode("L") != kFocused) return;
    // Before step 10 is shown, for example, the latest frame is step 9 and the region was chosen
    // with the pose of step 8.
    const Eigen::Matrix4f pose = panPose(rig.camera, left, step - 2);
    const Quad region = rig.detector.unmanaged().targetRegion(rig.target("L"), rig.entry("L"));
    const auto distanceTo = [&](const testkit::Outline& outline) {
      // The distance of the worst corner, so a region counts as a print's outline only if every
      // corner lies within 10 pixels of it.
      return (region - outline).colwise().norm().maxCoeff();
    };
    regions += distanceTo(rig.camera.outlineOf(left, pose)) < 10                      ? 'L'
               : distanceTo(rig.camera.outlineOf(right, pose * besideTheLeft())) < 10 ? 'R'
                                                                                      : '?';
  };
  host::takeLogLines();
  EXPECT_THAT(panAcross(rig, lookBack), MatchesRegex("L+R+"));
  EXPECT_THAT(regions, MatchesRegex("L{20,}R+")) << regions;
  // The proposed one is not also among those scanned.
  EXPECT_THAT(host::takeLogLines(), Contains(HasSubstr("1/2 tgts (0 scan)")));
}

TEST(Detection, LeavesOutALinkedTargetThatWasSwitchedOff) {
  Rig rig;
  // The right print is switched off from step 20 on, before the left one would hand over to it.
  // The left one must then be reported in all 31 frames.
  const auto switchOff = [&](int step) { rig.detector.setTargetActive("R", step < 20); };
  EXPECT_EQ(panAcross(rig, switchOff), std::string(31, 'L'));
  EXPECT_THAT(rig.entry("R").correspondences, IsEmpty());
}

TEST(Detection, KeepsTheWorkingLevelOfItsFirstFrameUntilItIsReset) {
  Rig rig;
  rig.add("photo", collagePrint(1));
  rig.detector.setKeepCorners(true);
  const img::GreyImage frame = rig.camera.film(printOf("ihc.jpg"), {.fill = 2});
  // Returns the box around the corners found in the latest frame. How near it comes to the edge of
  // the frame shows the working level, because the margin left free differs between levels.
  const auto cornerBox = [&](int frames) {
    rig.show(frame, frames);
    std::vector<Point> corners;
    rig.detector.getCorners(rig.now, corners);
    Eigen::AlignedBox2f box;
    for (const Point& corner : corners) box.extend(corner);
    return box;
  };
  EXPECT_THAT(cornerBox(kFramesToFirstScan).max().x(), AllOf(Gt(500), Lt(640 - 24)));
  // Must have no effect yet: the corners still keep 24 pixels away from the edge. After the reset
  // below the setting counts, and they come nearer than 24 but not nearer than 12.
  rig.detector.setLargeFrame(false);
  EXPECT_GE(cornerBox(1).min().minCoeff(), 24);
  rig.detector.resetDetectionState();
  EXPECT_THAT(cornerBox(1).min().minCoeff(), AllOf(Ge(12), Lt(24)));
}

TEST(Detection, ReducedAndRelearntTargetsAreStillFound) {
  const Print print = printOf("astronaut.jpg");
  Rig rig;
  rig.add("photo", print);
  rig.detector.setTargetModelUpdate("photo", true);
  rig.detector.unmanaged().setRampParameters({}, -1, 1);
  const img::GreyImage frame = rig.camera.film(print);
  // Uses at(), so a frame without correspondences throws instead of reading past the end of an
  // empty list.
  const auto bestError = [&] { return rig.entry("photo").correspondences.at(0).error; };

  // The scan that finds the photo is its first observation and 39 more frames make 40. Up to there
  // the best match still has an error; two frames later the relearnt features match exactly.
  rig.show(frame, kFramesToFirstScan + 39);
  EXPECT_GT(bestError(), 0);
  rig.show(frame, 2);
  EXPECT_EQ(bestError(), 0) << "after 40 observations";

  const auto [before, after] = rig.detector.unmanaged().reduceTargetFeatures("photo", 1);
  // Both bounds together also demand enough features to start with: at least 51 must remain, and
  // that is under a quarter only if there were more than 200.
  EXPECT_THAT(after, AllOf(Gt(50U), Lt(before / 4)));
  EXPECT_THAT(rig.show(frame), ElementsAre("photo"));
  EXPECT_GT(rig.entry("photo").inliers.size(), 50U);
}

TEST(Detection, LogsWhyItSkipsAFrameAndWhatEachStageTook) {
  setLogLevel(static_cast<int>(LogLevel::Verbose));
  const zembrit::util::ScopeExit silence([] { setLogLevel(0); });
  const Print print = printOf("astronaut.jpg");
  Rig rig;
  rig.add("photo", print);
  rig.add("other", collagePrint(1));
  // Drops whatever was logged so far, since the list below has to match every line exactly and in
  // order.
  host::takeLogLines();
  // All these blank frames together may log just one line, the one for the frame in which the
  // first scan was due.
  rig.show(rig.camera.blankFrame(), kFramesToFirstScan);
  rig.show(rig.camera.film(print));
  // Takes the camera matrix away while the detector is running, so that the next frame ends with
  // the error line.
  rig.detector.unmanaged().changeSettings([](auto& settings) { settings.cameraMatrix.reset(); });
  rig.show(rig.camera.film(print));

  EXPECT_THAT(
      host::takeLogLines(),
      ElementsAre(
          "V/TargetDetector: Detected 0 corners over all scales -> TOO FEW CORNERS (need 40)",
          MatchesRegex("V/TargetDetector: 1/2 tgts \\(2 scan\\)  \\(PRE: [0-9]+, COR: [0-9]+, "
                       "CPTCH: [0-9]+, FEAT: [0-9]+, CRSP: [0-9]+, TRCK: 0, DET: [0-9]+, "
                       "POSE: [0-9]+, ALL: [0-9]+\\)"),
          "E/TargetDetector: Camera matrix not set."));
}

TEST(Detection, SurvivesFramesOfAnySize) {
  const Print print = printOf("astronaut.jpg");
  for (const bool large : {false, true}) {
    Rig rig(2);
    rig.add("photo", print);
    rig.detector.setLargeFrame(large);
    rig.detector.setImageSmoothing(true);
    const img::GreyImage frame = rig.camera.film(print, {.fill = 0.6F});
    for (const int side : {0, 1, 2, 3, 20, 28, 29, 55, 57, 100}) {
      // Finds the photo again before each odd size, so that every one of them meets a detector
      // that is holding a target, and so that damage done by the previous size would show.
      EXPECT_THAT(rig.show(frame, kFramesToFirstScan), ElementsAre("photo"));
      EXPECT_THAT(rig.show(testkit::filledImage<unsigned char>(side, side, 7)), IsEmpty());
      // Narrow strips cut out of the larger frame, whose rows therefore do not follow each other
      // directly in memory. They may show part of the photo, so nothing is expected of the result.
      rig.show(frame.view(250, 150, side, 200));
      rig.show(frame.view(250, 150, 200, side));
    }
  }
}

TEST(Detection, AFirstDetectionMustFitWellInThePicturesOwnPixels) {
  const Print print = printOf("astronaut.jpg");
  const img::GreyImage shrunk = shrinkForFingerprint(print.picture);
  const img::GreyImage frame = testkit::PinholeCamera().film(print);
  // Described at twice the size, the same print doubles every residual in the picture's pixels and
  // so quadruples their squares, whose mean must stay within 6.
  for (const auto& [scale, found] : {std::pair{1, true}, {2, false}}) {
    SCOPED_TRACE(scale);
    img::GreyImage described;
    img::resample(shrunk, shrunk.width * scale, shrunk.height * scale, described);
    Rig rig;
    TargetDatabase(&rig.detector.unmanaged())
        .addTargetFromFingerprint(fingerprintOfPicture(described, 0.2F, 0.2F), "photo", 1);
    // The target was put straight into the inner detector, past rig.add, so its detection mode is
    // configured here by name.
    rig.detector.updateDetectionModeConfiguration("photo");
    EXPECT_EQ(rig.show(frame, kFramesToFirstScan + 2).empty(), !found);
    if (!found) {
      EXPECT_TRUE(rig.entry("photo").detectionHomographyValid) << "refused, not missed";
    }
  }
}

TEST(Detection, ReportsOnlyFinitePosesWhateverAFileHolds) {
  using Fingerprint = feature::LuminanceFingerprint;
  const Print print = printOf("astronaut.jpg");
  const Fingerprint sound = fingerprintOfPicture(shrinkForFingerprint(print.picture), 1, 1);
  const img::GreyImage frame = testkit::PinholeCamera().film(print);
  // Each entry spoils one property of a sound fingerprint. The bit_cast reuses the bits of the
  // float as an int: 0.0F gives 0, -1.0F a large negative number and INFINITY 2139095040.
  const std::function<void(Fingerprint&, float)> damages[] = {
      [](auto& f, float value) { f.targetWidth = value; },
      [](auto& f, float value) { f.targetWidth = f.targetHeight = value; },
      [](auto& f, float value) { f.imageWidth = f.imageHeight = std::bit_cast<int>(value); },
      [](auto& f, float value) {
        for (auto& point : f.features) point.orientation = value;
      },
      [](auto& f, float value) {
        // Scaled instead of replaced, so 0 puts all points on one line, -1 mirrors them, and 1e30
        // throws them far out.
        for (auto& point : f.features) point.x *= value;
      },
      [](auto& f, float) {
        // Ignores the value, so its six rounds differ only in the link. The level 32767 is the
        // largest signed 16-bit number.
        f.extendedViewpoint = true;
        f.features[0].level = 32767;
      },
  };
  for (const auto& damage : damages) {
    for (const float value : {0.0F, -1.0F, 1e-30F, 1e30F, INFINITY, NAN}) {
      Fingerprint damaged = sound;
      damage(damaged, value);
      Rig rig;
      TargetDatabase(&rig.detector.unmanaged()).addTargetFromFingerprint(damaged, "a", 1);
      TargetDatabase(&rig.detector.unmanaged()).addTargetFromFingerprint(damaged, "b", 1);
      // The value goes into the link too, so for INFINITY and NAN the step from one target to the
      // other is not finite either.
      rig.link("a", "b", geom::translationMatrix(value, 1, 0));
      for (int i = 0; i < kFramesToFirstScan + 3; ++i) {
        // Finding nothing is allowed. The pose is looked at only when something was reported,
        // because the left side of the || is tested first.
        EXPECT_TRUE(rig.show(frame).empty() || rig.pose().allFinite());
      }
    }
  }
}

TEST(Detection, GoesOnWhileOtherThreadsEditTargetsLinksAndSettings) {
  const Print print = printOf("astronaut.jpg");
  const auto otherFile = collagePrint(1).targetFile();
  Rig rig(2);
  rig.add("photo", print);
  const img::GreyImage frame = rig.camera.film(print);

  std::atomic<bool> done = false;
  std::atomic<int> edits = 0;
  std::thread editor([&] {
    // Each round adds a second target, changes settings and takes the target away again, so at the
    // end of a round only the photo remains. The remainders of the counter vary the settings from
    // round to round.
    for (ManagedTargetDetector& detector = rig.detector; !done; ++edits) {
      rig.add("other", otherFile);
      rig.link("photo", "other", geom::translationMatrix(0.1F, 0, 0));
      detector.setTargetActive("other", edits % 2);
      detector.setTargetModelUpdate("photo", edits % 3);
      detector.setPerformanceProfile(edits % 3);
      detector.setImageSmoothing(edits % 2);
      detector.resetHomographyCorrections();
      detector.resetAllTargetStates();
      if (edits % 8 == 0) detector.resetDetectionState();
      detector.addExternalResults(edits, {{.targetId = "code"}});
      detector.getDetectedKeys(UINT32_MAX);
      // The links go before the target they name, and both are added anew at the start of the next
      // round.
      rig.links.removeLinks("other");
      detector.removeTarget("other");
    }
  });
  rig.show(frame, kFramesToFirstScan);
  // Goes on until there have been both 60 frames and 30 rounds of edits, so a slow editor still
  // gets its turn. An ASSERT here could return before the join, and destroying a thread that is
  // still joinable ends the process.
  for (int i = 0; i < 60 || edits < 30; ++i) EXPECT_THAT(rig.show(frame), ElementsAre("photo"));
  // Has to come before the join, which would otherwise wait for a loop that never ends.
  done = true;
  editor.join();
}

}  // namespace
}  // namespace zembrit::tracking
