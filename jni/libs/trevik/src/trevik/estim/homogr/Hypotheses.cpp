/*
 * Supplies the steps of a homography search: setup, drawing a sample, solving it for a model, and
 * collecting the correspondences that agree with the model. All of them work on one AuxiliaryData,
 * and setupAuxiliaryData has to fill it first, because the other steps index its points, engines
 * and claims. Sampling and scoring use the random engine or claim buffer of their own worker. The
 * inlier ratio goes the other way round: updateInlierRatio stores it for the best model, and
 * scoreModel reads it to drop poor models early.
 */
#include "trevik/estim/homogr/Hypotheses.h"

#include "ostrium/geom/Homography.h"
#include "trevik/estim/homogr/TransferError.h"

namespace zembrit::estim::homogr::Private {
namespace {

constexpr int kPreTestDivisor = 6;
constexpr float kPreTestShareOfBest = 0.9f;

}  // namespace

void setupAuxiliaryData(std::mt19937& rng, const Correspondences& data, int workers,
                        AuxiliaryData& aux) {
  aux.points.resize(data.queryPoints.size());
  for (int k = 0; k < data.size(); ++k) {
    aux.points[k] << data.queryPoints[k].head<2>(), data.referencePoints[k].head<2>();
  }
  // Engines are appended, so `aux` must come in without any. Each seed is the next number from
  // `rng`, which ties a worker's stream to its position.
  for (int worker = 0; worker < workers; ++worker) aux.engines.emplace_back(rng());
  aux.claims.resize(aux.engines.size());
}

bool chooseSubset(Statistics* statistics, const Correspondences& data, unsigned setSize,
                  int fixedCount, int* sample, int worker, AuxiliaryData& aux) {
  return ChooseDataSubset(data, setSize, sample, fixedCount, aux.engines[worker], statistics);
}

bool computeModel(bool useAffineModel, const Correspondences&, const int* sample,
                  Eigen::Matrix3f& model, int, AuxiliaryData& aux) {
  FourPoints<float> from, to;
  for (int k = 0; k < kSampleSize; ++k) {
    from.col(k) = aux.points[sample[k]].head<2>();
    to.col(k) = aux.points[sample[k]].tail<2>();
  }
  if (useAffineModel) {
    computeAffine3Point(from, to, model);
  } else {
    computeHomography4Point(from, to, model, SolverType::ClosedForm);
  }
  return model.allFinite();
}

bool scoreModel(float threshold, const Correspondences& data, const Eigen::Matrix3f& model,
                std::vector<int>& flags, InlierList& inliers, int& count, int worker,
                AuxiliaryData& aux) {
  std::vector<unsigned char>& claimed = aux.claims[worker];
  claimed.assign(static_cast<std::size_t>(data.referenceSize), 0);
  flags.assign(aux.points.size(), 0);
  inliers.resize(aux.points.size());
  count = 0;

  // The model is copied so that the stores below cannot be taken to change it.
  const auto score = [&, H = model, limit = threshold * threshold * 0.5f](int begin, int end) {
    for (int k = begin; k < end; ++k) {
      const Eigen::Vector4f& p = aux.points[k];
      const float error = squaredTransferError(H, p[0], p[1], p[2], p[3]);
      // The negated test also rejects a NaN error. The claim comes second, so a correspondence
      // that is too far off never takes the reference item from a later one. With a threshold of 4
      // the limit is 8: an offset of 2.8 pixels (7.84) passes, one of 3 (9) does not.
      if (!(error < limit) || std::exchange(claimed[data.indexPairs[k].reference], 1)) continue;
      flags[k] = 1;
      // `inliers` keeps its full length, so only the first `count` entries belong to this model.
      inliers[count++] = {k, error};
    }
  };

  const int preTested = data.size() / kPreTestDivisor;
  score(0, preTested);
  const float needed = kPreTestShareOfBest * aux.inlierRatio.load(std::memory_order_relaxed);
  // With 600 correspondences and a best ratio of 0.5, the first 100 must give a share of 0.45: 44
  // inliers end the scoring, 46 let it go on. Below six correspondences nothing is pre-tested, and
  // the check on `preTested` avoids dividing by zero.
  if (preTested > 0 && needed > static_cast<float>(count) / static_cast<float>(preTested)) {
    // `flags`, `inliers` and `count` then cover the pre-tested part only.
    return false;
  }
  score(preTested, data.size());
  return true;
}

void updateInlierRatio(const Correspondences& data, const Eigen::Matrix3f&,
                       const InlierList& bestInliers, int, AuxiliaryData& aux) {
  aux.inlierRatio.store(static_cast<float>(bestInliers.size()) / static_cast<float>(data.size()),
                        std::memory_order_relaxed);
}

}  // namespace zembrit::estim::homogr::Private
