/*
 * Times a robust homography estimate from point pairs, by the engine's PROSAC followed by a refit
 * on the inliers, and by OpenCV's RANSAC. Both work on the same pairs, which matches() makes once,
 * with the same threshold and the same limit of hypotheses.
 */
#include <benchmark/benchmark.h>
#include <opencv2/calib3d.hpp>

#include "ostrium/thread/ThreadPool.h"
#include "testkit/SyntheticMatches.h"
#include "trevik/estim/homogr/Reestimation.h"
#include "trevik/estim/homogr/RobustHomography.h"

namespace {

using namespace zembrit::estim;

constexpr int kHypotheses = 200;
constexpr float kThreshold = 5.5f;

// Too few inliers for either contender to stop early.
const Correspondences& matches() {
  static const Correspondences data = testkit::syntheticMatches(700, 60, 1);
  return data;
}

void prosac(benchmark::State& state, int threads) {
  // The pool gets one thread fewer than the estimate is told to use, so a count of 1 leaves it
  // with none.
  zembrit::thread::ThreadPool pool(threads - 1, "Bench");
  // Seeded by default and kept across iterations: runs repeat, while each iteration draws
  // different samples.
  std::mt19937 rng;
  for (auto _ : state) {
    Eigen::Matrix3f H;
    homogr::InlierList inliers;
    homogr::computeHomographyPROSAC(matches(), kHypotheses, 0.05f, 0.05f, kThreshold, false, rng, H,
                                    inliers, threads, &pool);
    // H and the inliers are both input and output: the refit starts from what PROSAC found and
    // overwrites it.
    homogr::reestimateHomographyOnInliers(matches(), H, inliers, kThreshold, H, inliers, 4);
  }
}
BENCHMARK_CAPTURE(prosac, , 1)->Name("PROSAC and refit, 700 pairs/engine");
// Named as another contender, so the table sets the single-threaded engine against it.
BENCHMARK_CAPTURE(prosac, , 2)->Name("PROSAC and refit, 700 pairs/2 threads");

void findHomography(benchmark::State& state) {
  // Converted before the loop, so the peer is not charged for the change of point type.
  std::vector<cv::Point2f> from, to;
  for (const auto& point : matches().queryPoints) from.emplace_back(point.x(), point.y());
  for (const auto& point : matches().referencePoints) to.emplace_back(point.x(), point.y());
  for (auto _ : state) {
    cv::findHomography(from, to, cv::RANSAC, kThreshold, cv::noArray(), kHypotheses);
  }
}
BENCHMARK(findHomography)->Name("PROSAC and refit, 700 pairs/OpenCV");

}  // namespace
