#pragma once

#include "trevik/tracking/TargetDetector.h"

// What detection and the two trackers share on their way from matches to a homography.
namespace zembrit::tracking {

struct TargetDetector::HomographyFit {
  int iterations;
  float beta;
  float eta0;
  float threshold;  ///< In reference pixels.
  bool useAffineModel;
};

/// The best first, as PROSAC needs them. Equal errors keep their order.
void sortByError(Matches& matches);

/// The items are corners or features.
template <typename Items>
estim::Correspondences toRecord(const Matches& matches, const Items& queries,
                                const Items& references) {
  estim::Correspondences record(static_cast<unsigned>(matches.size()),
                                static_cast<int>(queries.size()),
                                static_cast<int>(references.size()));
  for (std::size_t i = 0; i < matches.size(); ++i) {
    const auto& query = queries[matches[i].queryIndex];
    const auto& reference = references[matches[i].referenceIndex];
    record.queryPoints[i] = {query.x, query.y, query.orientation};
    record.referencePoints[i] = {reference.x, reference.y, reference.orientation};
    record.indexPairs[i] = {matches[i].queryIndex, matches[i].referenceIndex};
    record.errors[i] = static_cast<float>(matches[i].error);
  }
  return record;
}

/// Whether a homography can be the motion between two frames. Its norm is mostly its shift.
inline bool isPlausibleStep(const Eigen::Matrix3f& step, float maxNorm) {
  return isFinite(step) && step.norm() <= maxNorm;
}

}  // namespace zembrit::tracking
