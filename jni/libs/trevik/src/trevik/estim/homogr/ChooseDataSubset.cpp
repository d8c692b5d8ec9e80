/*
 * Completes a sample of correspondences and turns down those that make a poor basis for a model.
 * The caller may have fixed the first entries; the others are drawn at random, and each is tested
 * against all those before it. Only a full sample goes through the last test, for mirroring. A
 * false result means that the sample must not be used.
 */
#include "trevik/estim/homogr/ChooseDataSubset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "ostrium/log/Failure.h"

namespace zembrit::estim::homogr {
namespace {

using Points = Correspondences::Points;
using Counter = int Statistics::*;

constexpr int kMaxRejectionsInARow = 10;
constexpr float kMinTriangleArea = 200;  // Square pixels.
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kMaxRotationDifference = kFullTurn / 4;

// Null turns counting off. The lock lets several workers share one object.
void count(Statistics* statistics, Counter counter) {
  if (!statistics) return;
  const std::lock_guard lock(statistics->mutex);
  ++(statistics->*counter);
}

bool rotationsDiffer(const Correspondences& data, int a, int b) {
  const auto rotation = [&](int k) {
    return data.queryPoints[k].z() - data.referencePoints[k].z();
  };
  // Rotations of 0.1 and 6.2 differ by 6.1, but by only 0.18 once a full turn is taken off. The
  // plain comparison comes first to spare most pairs the remainder.
  const float difference = rotation(a) - rotation(b);
  return std::abs(difference) > kMaxRotationDifference &&
         std::abs(std::remainder(difference, kFullTurn)) > kMaxRotationDifference;
}

bool shareAnItem(const Correspondences::IndexPair& a, const Correspondences::IndexPair& b) {
  return a.query == b.query || a.reference == b.reference;
}

// By Heron's formula, which can give NaN for collinear points: that is too small as well.
bool isLargeTriangle(const Points& points, int i, int j, int k) {
  // The third component is an orientation, so it must stay out of the distance.
  const auto distance = [&](int p, int q) { return (points[p] - points[q]).head<2>().norm(); };
  const float a = distance(i, j), b = distance(i, k), c = distance(j, k);
  const float s = (a + b + c) * 0.5f;
  // Keep the comparison this way round: NaN makes it false, whereas a negated `<` would accept it.
  // Legs of 30 and 10 at a right angle give 150, which is too small.
  return std::sqrt(s * (s - a) * (s - b) * (s - c)) >= kMinTriangleArea;
}

// The counter of the first test that the candidate fails, or null.
Counter findObjection(const Correspondences& data, std::span<const int> chosen, int candidate) {
  // By reference, because the inner loop recognises the same element by its address.
  for (const int& one : chosen) {
    if (rotationsDiffer(data, candidate, one)) return &Statistics::rejectedRotation;
    if (shareAnItem(data.indexPairs[candidate], data.indexPairs[one])) {
      return &Statistics::rejectedSharedFeature;
    }
    for (const int& other : chosen) {
      if (&other == &one) continue;
      if (!isLargeTriangle(data.referencePoints, candidate, one, other) ||
          !isLargeTriangle(data.queryPoints, candidate, one, other)) {
        return &Statistics::rejectedSmallTriangle;
      }
    }
  }
  return nullptr;
}

bool drawRemaining(const Correspondences& data, unsigned setSize, int* sample, int size,
                   std::mt19937& engine, Statistics* statistics) {
  // `setSize` must be at least 1, and hold enough distinct indices to fill the sample: repeats are
  // not counted as rejections, so the loop could otherwise run forever.
  std::uniform_int_distribution<int> draw(0, static_cast<int>(setSize) - 1);
  for (int rejections = 0; size < kSampleSize;) {
    if (rejections == kMaxRejectionsInARow) return false;
    const int candidate = draw(engine);
    if (std::find(sample, sample + size, candidate) != sample + size) continue;

    if (const Counter objection = findObjection(data, {sample, sample + size}, candidate)) {
      count(statistics, objection);
      ++rejections;
    } else {
      sample[size++] = candidate;
      rejections = 0;
    }
  }
  return true;
}

bool isMirrored(const Correspondences& data, const int* sample) {
  using Triple = std::array<int, 3>;
  const auto turningSense = [&](const Points& points, const Triple& triple) {
    const Eigen::Vector3f first = points[sample[triple[1]]] - points[sample[triple[0]]];
    const Eigen::Vector3f second = points[sample[triple[2]]] - points[sample[triple[0]]];
    // Positive for one sense of turning and negative for the other: (0, 0), (10, 0), (0, 10) give
    // 100, and with (0, -10) as the third point -100. Opposite signs in the two sets mean a
    // mirrored triangle.
    return first.x() * second.y() - first.y() * second.x();
  };
  constexpr std::array<Triple, 4> kTriples{{{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}};
  return std::any_of(kTriples.begin(), kTriples.end(), [&](const Triple& triple) {
    return turningSense(data.queryPoints, triple) * turningSense(data.referencePoints, triple) < 0;
  });
}

}  // namespace

bool ChooseDataSubset(const Correspondences& data, unsigned setSize, int* sample, int fixedCount,
                      std::mt19937& engine, Statistics* statistics) {
  OSTRIUM_FORCED_ASSERT(data.size() >= kSampleSize);
  count(statistics, &Statistics::subsetCalls);
  OSTRIUM_FORCED_ASSERT(fixedCount <= kSampleSize);

  // Fixed entries are not tested against one another, and a fully fixed sample gets the mirror
  // test alone.
  if (fixedCount < kSampleSize &&
      !drawRemaining(data, setSize, sample, fixedCount, engine, statistics)) {
    count(statistics, &Statistics::subsetFailures);
    return false;
  }
  const bool mirrored = isMirrored(data, sample);
  // A call that gets past the asserts adds to just one of `subsetFailures`, `rejectedOrientation`
  // and `subsetsAccepted`.
  count(statistics, mirrored ? &Statistics::rejectedOrientation : &Statistics::subsetsAccepted);
  return !mirrored;
}

}  // namespace zembrit::estim::homogr
