/*
 * Times the stages that turn a camera frame into matches: halving the image, finding corners,
 * refining and describing them, and matching the descriptors. Most stages have an OpenCV peer or a
 * variant on two threads. Scenes supplies changing pictures for corner detection, while
 * PreparedFrame sets up a pyramid with level 1 built and its corners in place, so that the later
 * stages can be timed alone. The matching runs use random features instead of pictures.
 */
#include <benchmark/benchmark.h>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <random>

#include "ostrium/thread/ThreadPool.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"
#include "trevik/corner/OASTCornerDetector.h"
#include "trevik/feature/DescriptorMatcher.h"
#include "trevik/tracking/ImagePyramid.h"

namespace {

using namespace zembrit;
using benchmark::State;
using feature::LuminanceMatcher;

constexpr int kThreshold = 20;
constexpr int kFrameFeatures = 350;
constexpr int kTargetFeatures = 2700;

img::GreyImage frameOf(int width, const char* photo = "astronaut.jpg") {
  // Always 4:3: a width of 640 gives 480 rows, and 320 gives 240. The photo is stretched to fit.
  img::GreyImage frame(width, width * 3 / 4);
  // The Mat is a view of the frame's own pixels. It already has the size and type that cv::resize
  // wants, so the result is written straight into the frame.
  cv::Mat pixels = testkit::asMat(frame);
  cv::resize(testkit::asMat(testkit::loadGreyPhoto(photo)), pixels, pixels.size(), 0, 0,
             cv::INTER_AREA);
  return frame;
}

/// Different views in turn, as from a camera: a branch predictor learns a single one by heart.
class Scenes {
 public:
  explicit Scenes(int width) {
    // All the views are scaled up front, so next() hands out a finished picture.
    for (const char* photo :
         {"astronaut.jpg", "camera.jpg", "coffee.jpg", "ihc.jpg", "rocket.jpg"}) {
      frames_.push_back(frameOf(width, photo));
    }
  }

  // The index wraps after the fifth view, so every picture comes up equally often in a long run.
  const img::GreyImage& next() { return frames_[shown_++ % frames_.size()]; }

 private:
  std::vector<img::GreyImage> frames_;
  std::size_t shown_ = 0;
};

void detectCorners(State& state, int threads) {
  Scenes scenes(static_cast<int>(state.range(0)));
  thread::ThreadPool pool(threads - 1, "Bench");
  corner::OAST916CornerDetector detector(kThreshold, threads);
  // The detector holds a plain pointer, so the pool is declared first and thereby destroyed last.
  detector.pool_ = &pool;
  for (auto _ : state) benchmark::DoNotOptimize(detector.detect(scenes.next(), 0));
}

void detectCornersByOpenCv(State& state) {
  Scenes scenes(static_cast<int>(state.range(0)));
  std::vector<cv::KeyPoint> corners;
  for (auto _ : state) {
    // Same threshold and a 9 of 16 pattern as the engine's detector; true turns on non-maximum
    // suppression.
    cv::AGAST(testkit::asMat(scenes.next()), corners, kThreshold, true,
              cv::AgastFeatureDetector::OAST_9_16);
  }
}
BENCHMARK_CAPTURE(detectCorners, , 1)->Name("corners at width/engine")->Arg(320)->Arg(640);
BENCHMARK_CAPTURE(detectCorners, , 2)->Name("corners at width/2 threads")->Arg(320)->Arg(640);
BENCHMARK(detectCornersByOpenCv)->Name("corners at width/OpenCV")->Arg(320)->Arg(640);

/// A 640 x 480 frame with the best corners of its level 1.
struct PreparedFrame {
  explicit PreparedFrame(int threads)
      : pool(threads - 1, "Bench"), pyramid(&pool, threads, &tableSlot) {
    // The order matters: the frame is set first, level 1 is built from it, and only then can
    // corners be found in that level's image.
    pyramid.beginFrame(frame, unused, unused);
    pyramid.buildLevel(1, false, false);
    corners = corner::OAST916CornerDetector(kThreshold, 1, true)
                  .detectInRegion(*pyramid.levels()[1].image, 9, 9, 299, 219, kFrameFeatures);
    // The orientation is made up from the position instead of measured: x = 102 gives 2. Corners
    // across the width thus get different orientations.
    for (corner::Corner& corner : corners) corner.orientation = corner.x / 51;
    // The level gets its own copy. The member keeps the original list, from which refineCorners
    // restores the level.
    pyramid.levels()[1].corners = corners;
  }

  // Members are initialized in this order. The pyramid takes the addresses of the pool and of
  // tableSlot, so both have to stand before it, and the frame has to be filled before the
  // constructor's body uses it.
  img::GreyImage frame = frameOf(640);
  img::GreyImage unused;
  feature::hip::RotatedPatternTable table{90};
  const feature::hip::RotatedPatternTable* tableSlot = &table;
  thread::ThreadPool pool;
  tracking::LuminancePyramid pyramid;
  std::vector<corner::Corner> corners;
};

void halveFrame(State& state) {
  PreparedFrame prepared(1);
  for (auto _ : state) {
    // Beginning the frame again in each iteration makes the pyramid start over, so level 1 is
    // built every time.
    prepared.pyramid.beginFrame(prepared.frame, prepared.unused, prepared.unused);
    prepared.pyramid.buildLevel(1, false, false);
  }
}

void halveFrameByOpenCv(State& state) {
  const img::GreyImage frame = frameOf(640);
  cv::Mat half;
  // Averaging by area over exactly half the size makes each output pixel the mean of a 2 x 2
  // block.
  for (auto _ : state) cv::resize(testkit::asMat(frame), half, {320, 240}, 0, 0, cv::INTER_AREA);
}
BENCHMARK(halveFrame)->Name("pyramid level 1 of 640x480/engine");
BENCHMARK(halveFrameByOpenCv)->Name("pyramid level 1 of 640x480/OpenCV");

void refineCorners(State& state) {
  PreparedFrame prepared(1);
  for (auto _ : state) {
    // Refinement works on the corners stored in the level, so each iteration has to begin with the
    // unrefined ones. The copy is part of the measured time.
    prepared.pyramid.levels()[1].corners = prepared.corners;
    prepared.pyramid.refineCorners(1, kThreshold);
  }
}
BENCHMARK(refineCorners)->Name("refining 350 corners/engine");

void describeCorners(State& state, int threads) {
  PreparedFrame prepared(threads);
  LuminanceMatcher::Features features;
  for (auto _ : state) {
    // Clears what the last iteration wrote while keeping the memory, so only the first iteration
    // allocates.
    features.assign(kFrameFeatures, {});
    prepared.pyramid.extractFeatures(1, kFrameFeatures, features, 0);
  }
}
BENCHMARK_CAPTURE(describeCorners, , 1)->Name("350 descriptors/engine");
BENCHMARK_CAPTURE(describeCorners, , 2)->Name("350 descriptors/2 threads");

LuminanceMatcher::Features randomFeatures(int count) {
  // The count is the seed: equal counts give equal features, while the sets of 350 and 2,700
  // differ.
  std::mt19937 random(count);
  LuminanceMatcher::Features features(count);
  for (feature::LuminanceFeature& feature : features) {
    feature.binIndex = random() % 32;
    // Each of the 64 samples sets its bit in one of the five masks, picked at random, so a feature
    // has 64 set bits over all its masks and no sample is in two.
    for (int sample = 0; sample < 64; ++sample) feature.binMasks[random() % 5] |= 1ULL << sample;
  }
  return features;
}

void matchAllPairs(State& state, int threads) {
  const auto frame = randomFeatures(kFrameFeatures);
  const auto earlier = randomFeatures(kTargetFeatures);
  const std::vector<char> mask(kTargetFeatures, 1);
  thread::ThreadPool pool(threads - 1, "Bench");
  LuminanceMatcher matcher(&pool, threads);
  LuminanceMatcher::Matches matches;
  for (auto _ : state) {
    // Emptied so that matches do not pile up over the iterations; the capacity stays.
    matches.clear();
    matcher.matchInterFrame(frame, earlier, mask, feature::QueryQueryError(), 48, matches);
  }
}

void matchAllPairsByOpenCv(State& state) {
  // 32 bytes a row make descriptors of 256 bits. The upper bound of randu is exclusive, so 256
  // yields every byte value.
  cv::Mat frame(kFrameFeatures, 32, CV_8U);
  cv::Mat earlier(kTargetFeatures, 32, CV_8U);
  cv::randu(frame, 0, 256);
  cv::randu(earlier, 0, 256);
  const cv::BFMatcher matcher(cv::NORM_HAMMING);
  std::vector<cv::DMatch> matches;
  // Brute force: 350 * 2,700 = 945,000 distances in each iteration, keeping the nearest for each
  // frame row.
  for (auto _ : state) matcher.match(frame, earlier, matches);
}
BENCHMARK_CAPTURE(matchAllPairs, , 1)->Name("matching 350 x 2700, all pairs/engine");
BENCHMARK_CAPTURE(matchAllPairs, , 2)->Name("matching 350 x 2700, all pairs/2 threads");
BENCHMARK(matchAllPairsByOpenCv)->Name("matching 350 x 2700, all pairs/OpenCV");

void matchThroughIndex(State& state) {
  const auto frame = randomFeatures(kFrameFeatures);
  auto target = randomFeatures(kTargetFeatures);
  feature::hip::FeaturePolicyLuminance::IndexTable table;
  for (std::uint16_t i = 0; i < kTargetFeatures; ++i) {
    // Target masks are the inverse of frame masks: a sample's bit is clear in its own bin and set
    // in the other four, which leaves 256 of 320 bits set. Matching against a target uses another
    // error measure than matching two frames.
    for (std::uint64_t& mask : target[i].binMasks) mask = ~mask;
    // Each feature goes into the one bucket of its bin index. With 32 possible values, a bucket
    // holds about 84 of the 2,700.
    table.buckets[target[i].binIndex].push_back(i);
  }
  LuminanceMatcher matcher;
  LuminanceMatcher::Matches matches;
  for (auto _ : state) {
    matches.clear();
    matcher.matchMultiIndex(frame, target, table, feature::QueryReferenceError(),
                            static_cast<int>(state.range(0)), matches);
  }
}
// The argument is passed to the matcher as its distance limit, so the two runs differ in nothing
// else.
BENCHMARK(matchThroughIndex)->Name("matching 350 x 2700 by index, limit/engine")->Arg(16)->Arg(63);

}  // namespace
