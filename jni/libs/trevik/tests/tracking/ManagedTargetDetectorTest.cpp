/*
 * Drives ManagedTargetDetector and the TargetDetector beneath it through adding and removing
 * targets, choosing modes and profiles, and reporting results. Tests of bookkeeping use targets
 * made from empty images, while tests of time and tracking film a printed picture and advance the
 * clock by hand. Calls go in through the managed detector, and core then shows what reached the
 * detector below. Callbacks are written as text into one shared list, so their order can be
 * checked as well as their number.
 */
#include "ostrium/img/Convert.h"
#include "testkit/Files.h"
#include "testkit/Images.h"
#include "testkit/Matchers.h"
#include "tracking/DetectorFixture.h"
#include "trevik/tracking/TargetFeatureExtraction.h"

// Targets, modes, settings and callbacks.
namespace zembrit::tracking {
namespace {

using namespace testing;
using testkit::FailsWith;

std::string sampleFile(const std::string& name) {
  return testkit::projectFile("assets/fingerprints/" + name);
}

class Managed : public Test, public Rig {
 protected:
  void addBlank(const Ids& ids) {
    // A failed assertion leaves only this helper, not the test that called it.
    for (const auto& id : ids) ASSERT_TRUE(detector.addTargetFromImage(img::GreyImage(), 1, 1, id));
  }

  /// A digit for each target, by id.
  std::string modes() {
    std::string digits;
    for (const auto& id : core.getTargetIds()) digits += std::to_string(core.getTargetMode(id));
    return digits;
  }

  void recordCallbacks() {
    // The returned function outlives this call, so it copies the event pointer, which stays valid
    // because the arguments are string literals. Capturing by reference there would leave it
    // dangling.
    const auto record = [&](const char* event) {
      return [this, event](const std::string& id) { events.push_back(event + id); };
    };
    detector.setTargetCallbacks(
        record("added "), record("removed "), [&] { events.emplace_back("all removed"); },
        record("found "), record("lost "));
    detector.setDetectionCallbacks([&](const auto&) { events.emplace_back("appeared"); },
                                   [&](const auto&) { events.emplace_back("disappeared"); });
  }

  // Rig is a base class, so its detector is already built when this reference is bound.
  TargetDetector& core = detector.unmanaged();
  std::vector<std::string> events;
};

TEST_F(Managed, CountsAddsAndReadsOnlyTheFirst) {
  recordCallbacks();
  EXPECT_FALSE(detector.addTargetFromFile("missing", "a", 1));
  EXPECT_FALSE(detector.addTargetFromMemory(nullptr, 0, "a", 1));
  EXPECT_FALSE(detector.hasTarget("a"));
  EXPECT_TRUE(detector.addTargetFromFile(sampleFile("block-v1.bin"), "a", 1));
  // The id is known, so the missing file is not opened; the call only raises the count to two. The
  // failed adds above did not count.
  EXPECT_TRUE(detector.addTargetFromFile("missing", "a", 1));
  EXPECT_TRUE(detector.addTargetFromFile(sampleFile("legacy-k1-v12.bin"), "b", 1));

  EXPECT_TRUE(detector.removeTarget("a"));
  EXPECT_THAT(detector.getTargetIds(), ElementsAre("a", "b"));
  // The second removal brings the count to zero and really drops the target, which is why "removed
  // a" is recorded only once. The third finds nothing and returns false.
  EXPECT_TRUE(detector.removeTarget("a"));
  EXPECT_FALSE(detector.removeTarget("a"));
  EXPECT_THAT(detector.getTargetIds(), ElementsAre("b"));
  EXPECT_TRUE(detector.removeAllTargets());
  EXPECT_FALSE(detector.hasTarget("b") || core.hasTarget("b"));
  // Clearing everything reports one event of its own and no "removed b".
  EXPECT_THAT(events, ElementsAre("added a", "added b", "removed a", "all removed"));
}

TEST_F(Managed, ScalesOnlyTheTargetSizeAndNeverLowersTheLevelCount) {
  add("a", testkit::printOf("coffee.jpg", 0.21F));
  // The stored size is multiplied by the factor that add passes, 0.001, and comes out in metres.
  // The size in pixels is not scaled.
  EXPECT_THAT(detector.getTargetSize("a"), Pair(FloatEq(0.21F), FloatEq(0.14F)));
  EXPECT_THAT(detector.getTargetImageSize("a"), Pair(320, 213));
  detector.removeTarget("a");
  // The count stays at 12 even though the target that needed the levels is gone.
  EXPECT_EQ(core.getPyramidLevelCount(), 12U);
}

TEST_F(Managed, AFingerprintOfAnotherDatabaseReplacesAllTargets) {
  addBlank({"a", "b"});
  feature::LuminanceFingerprint foreign;
  // Targets are held together only if they agree on this value. A different one drops "a" and "b"
  // before "c" goes in.
  foreign.auxiliaryValue = 7;
  TargetDatabase(&core).addTargetFromFingerprint(foreign, "c", 1);
  EXPECT_THAT(detector.getTargetIds(), ElementsAre("c"));
}

TEST_F(Managed, MakesTheSameTargetOfEveryPixelLayout) {
  const img::RgbImage photo = testkit::loadRgbPhoto("coffee.jpg");
  const img::RgbImage rgb = photo.view(200, 100, 120, 90);
  const img::RgbaImage rgba = img::convertRGBToRGBA(rgb, 9);
  img::RgbaImage argb = rgba;
  // The braces read all four bytes before any is written, so the rotation works in place. Treating
  // the image as one span needs rows that follow each other without gaps.
  for (auto& p : std::span(argb.row(0), 120 * 90)) p = {p[3], p[0], p[1], p[2]};

  detector.addTargetFromImage(img::convertRGBToGray(rgb), 4, 3, "grey");
  detector.addTargetFromImage(rgb, 4, 3, "rgb");
  detector.addTargetFromImage(rgba, 4, 3, "rgba", false);
  detector.addTargetFromImage(argb, 4, 3, "argb", true);
  const auto& grey = core.getTargetFingerprint("grey");
  EXPECT_THAT(grey.features, SizeIs(Gt(100U)));
  // Equal fingerprints show that the layouts are read in the right order and that the fourth
  // channel has no influence.
  for (const char* id : {"rgb", "rgba", "argb"}) EXPECT_TRUE(core.getTargetFingerprint(id) == grey);
  EXPECT_THAT(detector.getTargetSize("argb"), Pair(4, 3));
}

TEST_F(Managed, AnswersForUnknownIdsAndModes) {
  addBlank({"a", "b"});
  // The list is worked through up to the unknown "x" and stops there: "a" is switched off and "b"
  // is not.
  detector.setTargetsActive({"a", "x", "b"}, false);
  EXPECT_TRUE(!detector.isTargetActive("a") && detector.isTargetActive("b"));
  // Here an unknown id is skipped instead, and a later entry wins over an earlier one: "a" ends at
  // 3 and "b" still gets its 2.
  core.setTargetModes({{"a", 2}, {"x", 2}, {"b", 2}, {"a", 3}});
  EXPECT_EQ(modes(), "32");

  EXPECT_THAT(detector.getTargetSize("x"), Pair(-1, -1));
  EXPECT_THAT(detector.getTargetImageSize("x"), Pair(-1, -1));
  EXPECT_EQ(core.getTargetMode("x"), 0);
  EXPECT_THAT([&] { core.getTargetFingerprint("x"); },
              FailsWith("[tracking::TargetDetector::getTargetFingerprint()] invalid target id"));
  EXPECT_THAT([&] { core.setConfiguration(4, {}); },
              FailsWith("[tracking::TargetDetector::setConfiguration()] invalid mode querying "
                        "configuration map"));
}

TEST_F(Managed, ChoosesItsProfileByThreadsAndIgnoresUnknownOnes) {
  const auto profileOf = [](TargetDetector& subject) {
    return std::tuple(subject.getUseProjectiveBasis(),
                      subject.getConfiguration(kSliced).maxCorrespondences,
                      subject.getConfiguration(kFocused).maxCorners);
  };
  EXPECT_EQ(profileOf(ManagedTargetDetector(2, nullptr).unmanaged()), std::tuple(0, 400, 450));
  EXPECT_EQ(profileOf(ManagedTargetDetector(-1, nullptr).unmanaged()), std::tuple(1, 400, 350));
  // Only 2 is a known profile here. The values after it must leave its settings in place.
  for (const int profile : {2, 3, -1}) detector.setPerformanceProfile(profile);
  EXPECT_EQ(profileOf(core), std::tuple(1, 300, 300));

  EXPECT_NEAR(core.evaluateRamp(24, 24), 0.8F, 1e-6F);
  EXPECT_NEAR(core.evaluateRamp(24, 42), 0.4F, 1e-6F);
  EXPECT_EQ(core.evaluateRamp(24, 100), 0);
  // With profile 1 the ramp is down to 0.4 at 27 already, where before it took until 42.
  for (const int profile : {1, 5, -1}) detector.setRateProfile(profile);
  EXPECT_NEAR(core.evaluateRamp(24, 27), 0.4F, 1e-6F);

  // Values are held between 12 and 60, so 0 becomes 12 and 1000 becomes 60.
  for (const auto& [given, stored] : {std::pair{0U, 12U}, {30, 30}, {1000, 60}}) {
    detector.setScanCount(given);
    EXPECT_EQ(core.getScanCount(), stored);
  }
  detector.setScanSliceDivisor(0);
  EXPECT_EQ(core.getScanSliceDivisor(), 1);
}

TEST_F(Managed, RegistryFocusesOnFindingsAndRescansAfterItsPeriod) {
  addBlank({"a", "b", "c", "d"});
  links.addLink("a", "b", Eigen::Matrix4f::Identity());
  links.addLink("c", "b", Eigen::Matrix4f::Identity());
  DetectionModeRegistry registry(&core, creator.create(""));
  for (const char* id : {"a", "b", "d"}) registry.setConfiguration(id, creator.create(id));
  // "c" is linked to "b", but its simple configuration names no other target. Finding "c"
  // therefore leaves "b" at 1, whereas finding "a" raises both "b" and "c" to 2.
  registry.setConfiguration("c", createSimpleDetectionModeConfiguration("c"));
  registry.setPeriod(3);

  // A found target gets 3, and where findings disagree the later one wins: {"a", "b"} leaves "a"
  // at 2. The third update without a finding scans everything. The unknown "x" changes no mode but
  // starts the period again: the {} after it keeps 1133, while the {} two updates after {"d"}
  // scans.
  const std::pair<Ids, const char*> frames[] = {
      {{}, "1111"},         {{}, "1111"},         {{}, "2222"},    {{"a"}, "3221"},
      {{"a", "b"}, "2321"}, {{"c", "d"}, "1133"}, {{"x"}, "1133"}, {{}, "1133"},
      {{"d"}, "1113"},      {{}, "1113"},         {{}, "2222"}};
  for (const auto& [found, expected] : frames) {
    registry.update(found);
    EXPECT_EQ(modes(), expected) << PrintToString(found);
  }
}

TEST_F(Managed, AnnouncesWhatComesAndGoes) {
  const testkit::Print print = testkit::printOf("astronaut.jpg");
  add("a", print);
  recordCallbacks();
  show(camera.film(print), kFramesToFirstScan + 3);
  // Twelve blank frames last about 0.4 seconds. That is enough for "disappeared" but not for "lost
  // a", which needs the longer wait below.
  show(camera.blankFrame(), 12);
  EXPECT_THAT(events, ElementsAre("found a", "appeared", "disappeared"));
  now += 60'000'000;
  show(camera.blankFrame());
  EXPECT_EQ(events.back(), "lost a");
}

TEST_F(Managed, ExternalResultsAreAnsweredAndExpireWithoutAnyTarget) {
  recordCallbacks();
  const Eigen::Matrix4f matrix = 2 * Eigen::Matrix4f::Identity();
  // Two results are queued, and a query at 120 is answered with the newer one only.
  for (const std::uint64_t time : {50, 100}) {
    detector.addExternalResults(time,
                                {{.targetId = "code", .timestamp = time, .modelView = matrix}});
  }
  EXPECT_THAT(detector.getDetectedKeys(120), ElementsAre(FieldsAre("code", 100, matrix)));
  detector.clearResultQueue();
  EXPECT_THAT(detector.getDetectedKeys(120), IsEmpty());

  // The result of time 100 is exactly 400,000 us old here and still counts. One microsecond later
  // it is lost. Clearing the queue above did not end it sooner.
  detector.detect(400'100, {});
  EXPECT_THAT(events, ElementsAre("found code"));
  detector.detect(400'101, {});
  EXPECT_THAT(events, ElementsAre("found code", "lost code"));
}

/// Later than any frame here.
constexpr std::uint64_t kLater = 1'000'000'000'000;

TEST_F(Managed, CameraDelayFollowsTheRunOfTrackedFrames) {
  const testkit::Print print = testkit::printOf("astronaut.jpg");
  add("a", print);
  const img::GreyImage frame = camera.film(print);
  const auto delay = [&] { return kLater - detector.computeCameraDelayTimestamp(kLater); };
  show(frame, kFramesToFirstScan);
  EXPECT_EQ(delay(), 50'000U);
  // Frames 100 ms apart raise the delay from its usual 50 ms to 90 ms.
  for (int i = 0; i < 10; ++i) detector.detect(now += 100'000, frame);
  EXPECT_EQ(delay(), 90'000U);
  detector.setCameraDelayMinimum(400'000);
  // The upper limit of 300 ms wins over a larger minimum.
  EXPECT_EQ(delay(), 300'000U);
  detector.setCameraDelayMinimum(10);
  show(camera.blankFrame());
  // A blank frame ends the run, and the delay falls back to the minimum.
  EXPECT_EQ(delay(), 10U);
}

// As when an app keeps its tracker for the next manager, whose clock it does not know.
TEST_F(Managed, TheCameraDelayStartsAnewWhereTimeGoesBackAndNeverReachesBefore0) {
  const testkit::Print print = testkit::printOf("astronaut.jpg");
  add("a", print);
  const img::GreyImage frame = camera.film(print);
  const auto delay = [&] { return kLater - detector.computeCameraDelayTimestamp(kLater); };
  now = 60'000'000;
  show(frame, kFramesToFirstScan + 10);
  ASSERT_THAT(detector.getDetectedKeys(now), SizeIs(1));
  now = 0;
  for (int frames = 1; frames <= 10; ++frames) {
    ASSERT_THAT(show(frame), SizeIs(1));
    EXPECT_EQ(delay(), 50'000U) << "after " << frames << " frames of the new clock";
    // Times are unsigned, so subtracting across the jump back from 60 s to 0 would give an
    // enormous interval. The mean must not contain it.
    EXPECT_LE(detector.meanFrameInterval(), kFrameIntervalUs);
  }
  // A time smaller than the delay gives 0 rather than wrapping around: 49,999 gives 0 and 50,001
  // gives 1.
  EXPECT_EQ(detector.computeCameraDelayTimestamp(49'999), 0U);
  EXPECT_EQ(detector.computeCameraDelayTimestamp(50'001), 1U);
}

// A pause, or a camera stopped and started, while the clock runs on: the frames before the gap are
// neither the pace of the tracker nor the picture of the frames after it.
TEST_F(Managed, AGapInTheFramesIsNoIntervalAndEndsTheResultsOfBeforeIt) {
  const testkit::Print print = testkit::printOf("astronaut.jpg");
  add("a", print);
  const img::GreyImage frame = camera.film(print);
  const auto delay = [&] { return kLater - detector.computeCameraDelayTimestamp(kLater); };
  show(frame, kFramesToFirstScan + 10);
  for (const std::uint64_t gapUs : {2'000'000, 10'000'000, 60'000'000}) {
    ASSERT_THAT(detector.getDetectedKeys(now), SizeIs(1));
    const std::uint64_t before = now;
    now += gapUs;
    // The app draws before the tracker has had a frame of its own.
    EXPECT_THAT(detector.getDetectedKeys(detector.computeCameraDelayTimestamp(now)), IsEmpty())
        << "after " << gapUs << " us";
    // A time inside the gap has no answer either; the shortest gap puts it one second after the
    // last frame.
    EXPECT_THAT(detector.getDetectedKeys(before + gapUs / 2), IsEmpty());
    for (int frames = 1; frames <= 10; ++frames) {
      ASSERT_THAT(show(frame), SizeIs(1));
      EXPECT_EQ(delay(), 50'000U) << frames << " frames after " << gapUs << " us";
      // Whatever is reported must carry the time of the newest frame, so no result from before the
      // gap is passed on.
      for (const DetectedKey& key : detector.getDetectedKeys(now)) {
        EXPECT_EQ(key.timestamp, now) << frames << " frames after " << gapUs << " us";
      }
    }
  }
}

// A tracker that takes long over every frame, as on a slow phone, is measured at its own pace.
TEST_F(Managed, ASlowTrackerIsNoGap) {
  const testkit::Print print = testkit::printOf("astronaut.jpg");
  add("a", print);
  const img::GreyImage frame = camera.film(print);
  show(frame, kFramesToFirstScan);
  // Intervals of 400 ms are still taken as the tracker's pace, unlike the two seconds and more
  // above.
  for (int i = 0; i < 10; ++i) ASSERT_THAT(detector.detect(now += 400'000, frame), SizeIs(1));
  EXPECT_EQ(kLater - detector.computeCameraDelayTimestamp(kLater), 300'000U);
  // The last result is still given 399 ms later, so the picture does not vanish between two slow
  // frames.
  EXPECT_THAT(detector.getDetectedKeys(now + 399'000), SizeIs(1));
}

}  // namespace
}  // namespace zembrit::tracking
