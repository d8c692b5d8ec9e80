#pragma once

#include <random>

#include "trevik/estim/Correspondences.h"
#include "trevik/estim/homogr/ChooseDataSubset.h"

namespace zembrit::thread {
class ThreadPool;
}

// The homography from query to reference points among correspondences of which most may be wrong.
//
// Both return the number of hypotheses that they started. `H` and `inliers` stay as they are when
// nothing is found, as with fewer than four correspondences; the four indices at `bestSample` are
// then -1. `threshold` is in reference pixels. With one worker a run repeats exactly from the state
// of `rng`. `pool`, `bestSample` and `statistics` may be null.

namespace zembrit::estim::homogr {

/// See PROSAC for `beta` and `eta0`.
int computeHomographyPROSAC(const Correspondences& correspondences, int maxIterations, float beta,
                            float eta0, float threshold, bool useAffineModel, std::mt19937& rng,
                            Eigen::Matrix3f& H, InlierList& inliers, int numWorkers,
                            thread::ThreadPool* pool, int* bestSample = nullptr,
                            Statistics* statistics = nullptr);

/// Stops at the first model that a tenth of the correspondences agree with.
int computeHomographyRANSAC(const Correspondences& correspondences, int maxIterations,
                            float threshold, bool useAffineModel, std::mt19937& rng,
                            Eigen::Matrix3f& H, InlierList& inliers, int numWorkers,
                            thread::ThreadPool* pool, int* bestSample = nullptr,
                            Statistics* statistics = nullptr);

}  // namespace zembrit::estim::homogr
