/*
 * Times target detection on a looped clip of a swaying photo, by the engine's detector and by an
 * ORB pipeline in OpenCV. EnginePlayer feeds the clip to a ManagedTargetDetector, checks each
 * result and labels the run with mean stage times; playByOpenCv does the peer's work on the same
 * frames and prints. Scanning uses prints that are not in the clip, tracking uses the one that is.
 * Two further runs watch the heap over many frames and time the description of a single picture.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>

#include <cmath>
#include <iomanip>
#include <sstream>

#include "ostrium/img/Resize.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"
#include "testkit/PlanarScene.h"
#include "trevik/tracking/ManagedTargetDetector.h"
#include "trevik/tracking/TargetFeatureExtraction.h"

namespace {

using namespace zembrit;
using benchmark::State;
using testkit::Print;
using tracking::Stage;

const testkit::PinholeCamera kCamera;
constexpr char kShownPhoto[] = "astronaut.jpg";

/// A photo that sways before another, in a loop without a seam.
const std::vector<img::GreyImage>& clip() {
  // Built on the first call and shared by all the benchmarks after it. Each of them asks for the
  // clip before its measured loop, so the drawing is not timed.
  static const auto frames = [] {
    constexpr int kLength = 60;
    const Print print = testkit::printOf(kShownPhoto);
    img::GreyImage background;
    img::resize(testkit::loadGreyPhoto("rocket.jpg"), kCamera.width, kCamera.height, background,
                false);
    // Each frame starts as a copy of the background, and the print is then drawn over it.
    std::vector<img::GreyImage> filmed(kLength, background);
    for (int i = 0; i < kLength; ++i) {
      // Frame 0 has tilt 0, pan 12 and no shift; frame 15, a quarter turn on, has tilt 12, pan 0
      // and a shift of 0.03. Frame 60 would equal frame 0, so the step from 59 back to 0 is like
      // any other.
      const float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kLength;
      const testkit::View view{.tilt = 12 * std::sin(phase),
                               .pan = 12 * std::cos(phase),
                               .shiftX = 0.03F * std::sin(phase)};
      kCamera.draw(print, kCamera.poseOf(print, view), filmed[i]);
    }
    return filmed;
  }();
  return frames;
}

/// None of them is in the clip.
std::vector<Print> absentPrints(const State& state) {
  std::vector<Print> prints;
  // The seeds run from 0, so the engine and OpenCV get the same prints for the same count.
  for (unsigned seed = 0; seed < state.range(0); ++seed)
    prints.push_back(testkit::collagePrint(seed));
  return prints;
}

// Owns a detector and the count of frames shown to it. The constructor adds the targets and then
// plays the clip once, so that measuring starts on a detector that has already seen 60 frames.
class EnginePlayer {
 public:
  explicit EnginePlayer(const std::vector<Print>& prints) {
    detector_.setCameraMatrix(kCamera.focalLength(), kCamera.focalLength(), 320, 240);
    detector_.setLargeFrame(true);
    for (std::size_t i = 0; i < prints.size(); ++i) {
      // The target is added from the bytes of a target file made in memory, under its index as the
      // name.
      const auto file = prints[i].targetFile();
      detector_.addTargetFromMemory(file.data(), static_cast<int>(file.size()), std::to_string(i),
                                    0.001F);
    }
    for (std::size_t i = 0; i < clip().size(); ++i) next();
  }

  /// Whether a target was found.
  bool next() {
    // The count rises before use, so the first frame shown is number 1. The time passed on keeps
    // growing by 33,333 a frame while the picture index wraps: frame 61 shows picture 1 again, but
    // at a later time.
    ++frame_;
    return !detector_.detect(frame_ * 33'333, clip()[frame_ % clip().size()]).empty();
  }

  /// Labels the run with each stage's mean time.
  void play(State& state, bool expectFound) {
    constexpr std::pair<const char*, Stage> kStages[] = {
        {"PRE", Stage::Pyramid},   {"COR", Stage::Corners},   {"CPTCH", Stage::Patches},
        {"FEAT", Stage::Features}, {"CRSP", Stage::Matching}, {"DET", Stage::Detection},
        {"POSE", Stage::Pose}};
    std::map<Stage, std::chrono::duration<double, std::milli>> sums;
    for (auto _ : state) {
      // A wrong answer ends the run with an error, so a detector that is fast because it misses
      // targets gets no time in the table.
      if (next() != expectFound) return state.SkipWithError("wrong result");
      for (const auto& [tag, stage] : kStages) {
        // A stage not seen before starts from zero. The sums are gathered inside the measured
        // loop, so this small cost is part of the time.
        sums[stage] += detector_.unmanaged().stageTimes().duration(stage);
      }
    }
    std::ostringstream label;
    label << std::fixed << std::setprecision(3);
    for (const auto& [tag, stage] : kStages) {
      // A stage that took 50 ms in total over 100 iterations appears as "PRE 0.500".
      label << tag << ' ' << sums[stage].count() / static_cast<double>(state.iterations()) << ' ';
    }
    state.SetLabel(label.str());
  }

  // Lets a benchmark change the detector's settings after the warm-up in the constructor.
  tracking::ManagedTargetDetector& detector() { return detector_; }

 private:
  tracking::ManagedTargetDetector detector_{1, nullptr};
  std::uint64_t frame_ = 0;
};

/// ORB, a ratio test against each target, and a homography where enough matches remain.
void playByOpenCv(State& state, const std::vector<Print>& prints) {
  // Keypoints and descriptors go together: row i of the descriptors belongs to points[i], which
  // the match indexes below rely on.
  struct Described {
    std::vector<cv::KeyPoint> points;
    cv::Mat descriptors;
  };
  const auto orb = cv::ORB::create(1000);
  const auto describe = [&](const img::GreyImage& image) {
    Described described;
    orb->detectAndCompute(testkit::asMat(image), {}, described.points, described.descriptors);
    return described;
  };
  // The targets are described once, outside the measured loop; each iteration describes only the
  // frame.
  std::vector<Described> targets;
  for (const Print& print : prints) targets.push_back(describe(print.picture));

  // Starts at 60, and 60 % 60 = 0, so the first picture is the clip's first.
  std::size_t shown = clip().size();
  for (auto _ : state) {
    const Described frame = describe(clip()[shown++ % clip().size()]);
    for (const Described& target : targets) {
      std::vector<std::vector<cv::DMatch>> pairs;
      // The frame is the query and the target the train set, with two neighbours for each frame
      // feature, as the ratio test needs.
      cv::BFMatcher(cv::NORM_HAMMING).knnMatch(frame.descriptors, target.descriptors, pairs, 2);
      std::vector<cv::Point2f> from, to;
      for (const auto& pair : pairs) {
        // A best distance of 30 against a second of 40 passes, being under 32; 35 against 40 is
        // dropped as ambiguous.
        if (pair[0].distance >= 0.8F * pair[1].distance) continue;
        // trainIdx points into the target and queryIdx into the frame, so the homography leads
        // from the target to the frame.
        from.push_back(target.points[pair[0].trainIdx].pt);
        to.push_back(frame.points[pair[0].queryIdx].pt);
      }
      // With fewer than 20 matches the target counts as absent and costs no homography. That is
      // the usual way through when scanning.
      if (from.size() >= 20) cv::findHomography(from, to, cv::USAC_MAGSAC, 3.0);
    }
  }
}

void scan(State& state) {
  // The number of targets is the benchmark's argument. Finding any of them is an error here, since
  // none is in the clip.
  EnginePlayer(absentPrints(state)).play(state, false);
}

void scanByOpenCv(State& state) {
  playByOpenCv(state, absentPrints(state));
}

/// At the lowest rate no frame is matched while patch tracking holds.
void track(State& state, tracking::RateProfile rate) {
  EnginePlayer player({testkit::printOf(kShownPhoto)});
  // Set after the constructor's warm-up, so those 60 frames ran at the detector's initial rate.
  player.detector().setRateProfile(rate);
  player.play(state, true);
}

void trackByOpenCv(State& state) {
  playByOpenCv(state, {testkit::printOf(kShownPhoto)});
}

void watchMemory(State& state) {
  EnginePlayer player({testkit::printOf(kShownPhoto)});
  // With the constructor's 60, this makes 660 frames before the first heap reading, so that what
  // is allocated early does not pass for growth.
  for (int i = 0; i < 600; ++i) player.next();
  // uordblks is the number of bytes that malloc has handed out and not got back, here rounded down
  // to whole KiB.
  const auto heapKiB = [] { return std::to_string(mallinfo2().uordblks / 1024); };
  const std::string before = heapKiB();
  for (auto _ : state) player.next();
  state.SetLabel("heap " + before + " KiB before, " + heapKiB() + " KiB after");
}

void describePicture(State& state) {
  // Loading and shrinking stay outside the loop, which times the fingerprint alone.
  const img::GreyImage picture =
      tracking::shrinkForFingerprint(testkit::loadGreyPhoto(kShownPhoto));
  for (auto _ : state) benchmark::DoNotOptimize(tracking::fingerprintOfPicture(picture, 1, 1));
}

BENCHMARK(scan)->Name("detect: scan for targets/engine")->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(scanByOpenCv)->Name("detect: scan for targets/OpenCV")->Arg(1)->Arg(10)->Arg(50);
BENCHMARK_CAPTURE(track, , tracking::kMediumRate)->Name("detect: tracked frame/engine");
BENCHMARK(trackByOpenCv)->Name("detect: tracked frame/OpenCV");
BENCHMARK_CAPTURE(track, , tracking::kLowestRate)->Name("detect: patches only/engine");
// The same OpenCV run as for tracked frames, registered again because the table pairs contenders
// by subject.
BENCHMARK(trackByOpenCv)->Name("detect: patches only/OpenCV");
// The count is fixed so that the two heap readings always lie 10,000 frames apart.
BENCHMARK(watchMemory)->Name("detect: 10,000 frames/engine")->Iterations(10'000);
BENCHMARK(describePicture)->Name("detect: describe a 320 x 320 picture/engine");

}  // namespace
