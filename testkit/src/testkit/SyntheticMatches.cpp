/*
 * Draws query points from a fixed-seed generator, maps them through one homography and overwrites
 * the results past the inlier count with random points.
 */
#include "testkit/SyntheticMatches.h"

#include <random>

namespace testkit {

Eigen::Matrix3f syntheticHomography() {
  return Eigen::Matrix3f{{1.2f, 0.1f, 5}, {-0.05f, 0.9f, 10}, {0.001f, 0.0005f, 1}};
}

zembrit::estim::Correspondences syntheticMatches(int count, int inliers, float noise) {
  std::mt19937 engine(1);
  const auto randomPoint = [&](float width, float height) {
    std::uniform_real_distribution<float> unit;
    // Drawn in a statement of its own, since C++ leaves the evaluation order of constructor
    // arguments open.
    const float x = unit(engine) * width;
    return Eigen::Vector3f(x, unit(engine) * height, 0);
  };

  zembrit::estim::Correspondences matches(count, count, count);
  for (int k = 0; k < count; ++k) {
    const Eigen::Vector3f query = randomPoint(640, 480);
    // A z of 1 lets the translation act: (0, 0) maps to (5, 10).
    const Eigen::Vector3f mapped = syntheticHomography() * (query + Eigen::Vector3f::UnitZ());
    // Moves [0, 2) to [-1, 1) before scaling.
    const Eigen::Vector3f error = noise * (randomPoint(2, 2) - Eigen::Vector3f(1, 1, 0));
    matches.queryPoints[k] = query;
    matches.referencePoints[k] = Eigen::Vector3f(mapped.x(), mapped.y(), 0) / mapped.z() + error;
    if (k >= inliers) matches.referencePoints[k] = randomPoint(480, 360);
    matches.indexPairs[k] = {k, k};
  }
  return matches;
}

}  // namespace testkit
