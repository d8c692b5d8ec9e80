/*
 * Times the homography from four point pairs, with each of the engine's two solvers and with
 * OpenCV. All contenders map the same 1,000 random quadrilaterals to one square, so an iteration
 * stands for 1,000 solutions.
 */
#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <random>
#include <vector>

#include "ostrium/geom/Homography.h"

namespace {

using namespace zembrit::estim;

constexpr int kQuads = 1000;
constexpr float kFrameWidth = 640, kFrameHeight = 480;
// Small enough to keep the corners in order: left and right stay at least 640 - 240 = 400 pixels
// apart, top and bottom at least 240.
constexpr float kCornerJitter = 120;  // pixels
constexpr float kSide = 256;          // side of the rectified square, pixels

// Quadrilaterals as the rectification meets them: the frame's corners, each moved at random.
const std::vector<homogr::FourPoints<float>>& quads() {
  static const std::vector<homogr::FourPoints<float>> data = [] {
    // The fixed seed gives every solver the same quadrilaterals in every run.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> jitter(-kCornerJitter, kCornerJitter);
    std::vector<homogr::FourPoints<float>> result(kQuads);
    for (auto& quad : result) {
      // Values fill the matrix row by row: four x, then four y. Column i is one corner, in the
      // order (0, 0), (640, 0), (0, 480), (640, 480), before the jitter.
      quad << 0, kFrameWidth, 0, kFrameWidth, 0, 0, kFrameHeight, kFrameHeight;
      quad = quad.unaryExpr([&](float coordinate) { return coordinate + jitter(rng); });
    }
    return result;
  }();
  return data;
}

// The columns follow the corner order of the quadrilaterals. Another order here would pair the
// wrong corners.
const homogr::FourPoints<float> kSquare{{0, kSide, 0, kSide}, {0, 0, kSide, kSide}};

void fourPoints(benchmark::State& state, homogr::SolverType solver) {
  for (auto _ : state) {
    for (const auto& quad : quads()) {
      Eigen::Matrix3f H;
      homogr::computeHomography4Point(quad, kSquare, H, solver);
      // Keeps the compiler from dropping a solution that nothing reads.
      benchmark::DoNotOptimize(H);
    }
  }
}
BENCHMARK_CAPTURE(fourPoints, , homogr::SolverType::SVD)
    ->Name("four-point homography by SVD, 1,000 quads/engine");
BENCHMARK_CAPTURE(fourPoints, , homogr::SolverType::SmallestEigenvector)
    ->Name("four-point homography by eigenvector, 1,000 quads/engine");

void fourPointsByOpenCv(benchmark::State& state) {
  // The points are copied into OpenCV's types before the loop, so only the solving is timed.
  std::vector<std::vector<cv::Point2f>> from;
  for (const auto& quad : quads()) {
    from.emplace_back();
    for (int i = 0; i < 4; ++i) from.back().emplace_back(quad(0, i), quad(1, i));
  }
  std::vector<cv::Point2f> to;
  for (int i = 0; i < 4; ++i) to.emplace_back(kSquare(0, i), kSquare(1, i));
  for (auto _ : state) {
    for (const auto& quad : from) benchmark::DoNotOptimize(cv::getPerspectiveTransform(quad, to));
  }
}
BENCHMARK(fourPointsByOpenCv)->Name("four-point homography by SVD, 1,000 quads/OpenCV");
// The same OpenCV run under a second subject, so that each engine solver has a peer in its own
// row.
BENCHMARK(fourPointsByOpenCv)->Name("four-point homography by eigenvector, 1,000 quads/OpenCV");

}  // namespace
