#pragma once

#include <atomic>
#include <random>
#include <vector>

#include "trevik/estim/Correspondences.h"
#include "trevik/estim/homogr/ChooseDataSubset.h"

// The callbacks that make RANSAC and PROSAC estimate a homography from query to reference points.

namespace zembrit::estim::homogr::Private {

/// What the callbacks of one run share.
struct AuxiliaryData {
  /// Query x, query y, reference x and reference y of each correspondence.
  std::vector<Eigen::Vector4f> points;
  /// Of the best model so far. A stale value only changes which models are dropped early.
  std::atomic<float> inlierRatio = 0;
  /// One for each worker.
  std::vector<std::mt19937> engines;
  /// For each worker, which reference items the model being scored has taken.
  std::vector<std::vector<unsigned char>> claims;
};

/// Draws one number from `rng` for each worker.
void setupAuxiliaryData(std::mt19937& rng, const Correspondences& data, int workers,
                        AuxiliaryData& aux);

bool chooseSubset(Statistics* statistics, const Correspondences& data, unsigned setSize,
                  int fixedCount, int* sample, int worker, AuxiliaryData& aux);

/// False when the model is not finite. The affine model uses only three of the sample's points.
bool computeModel(bool useAffineModel, const Correspondences& data, const int* sample,
                  Eigen::Matrix3f& model, int worker, AuxiliaryData& aux);

/// An inlier's squared error is below half the squared threshold, and it is the first such for its
/// reference item. False when the first sixth of the data already falls well short of the best
/// model.
bool scoreModel(float threshold, const Correspondences& data, const Eigen::Matrix3f& model,
                std::vector<int>& flags, InlierList& inliers, int& count, int worker,
                AuxiliaryData& aux);

void updateInlierRatio(const Correspondences& data, const Eigen::Matrix3f& bestModel,
                       const InlierList& bestInliers, int worker, AuxiliaryData& aux);

}  // namespace zembrit::estim::homogr::Private
