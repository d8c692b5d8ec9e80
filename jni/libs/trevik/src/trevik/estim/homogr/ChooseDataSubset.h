#pragma once

#include <mutex>
#include <random>

#include "trevik/estim/Correspondences.h"

namespace zembrit::estim::homogr {

/// The correspondences that fix a homography.
inline constexpr int kSampleSize = 4;

/// What became of samples and their candidates, over all runs that were given this record.
struct Statistics {
  std::mutex mutex;
  int subsetCalls = 0;
  int subsetFailures = 0;  ///< Samples given up after too many rejected candidates in a row.
  int subsetsAccepted = 0;
  int rejectedSharedFeature = 0;
  int rejectedRotation = 0;
  int rejectedSmallTriangle = 0;
  int rejectedOrientation = 0;  ///< Complete samples that one image shows mirrored.
};

/// Completes a sample whose first `fixedCount` entries are set, with indices below `setSize`. Cheap
/// tests keep out what could not be four points of one flat target. `statistics` may be null.
///
/// The set must hold enough indices that are not in the sample yet.
bool ChooseDataSubset(const Correspondences& data, unsigned setSize, int* sample, int fixedCount,
                      std::mt19937& engine, Statistics* statistics);

}  // namespace zembrit::estim::homogr
