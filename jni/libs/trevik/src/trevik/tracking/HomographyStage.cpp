/*
 * Turns the matches of one target into a homography. The matches are taken from the newest history
 * entry, put in order, cut to the configured number and packed into a record, on which PROSAC
 * finds a hypothesis that is then re-estimated from its support. Homography, inliers, validity and
 * mean error go back into the same entry, so the history must not be empty.
 */
#include <algorithm>

#include "trevik/estim/homogr/Reestimation.h"
#include "trevik/estim/homogr/Refinement.h"
#include "trevik/estim/homogr/RobustHomography.h"
#include "trevik/tracking/HomographyFit.h"

namespace zembrit::tracking {
namespace {

constexpr int kRefits = 4;

/// Each step of the sum drops its fraction. NaN without inliers.
float truncatingMeanError(const InlierList& inliers) {
  // Errors of 1.6, 1.6 and 1.6 sum to 1, 2 and then 3, so the result is 1 and not 1.6.
  float sum = 0;
  for (const auto& [index, error] : inliers) sum = std::trunc(sum + error);
  return sum / static_cast<float>(inliers.size());
}

}  // namespace

void sortByError(Matches& matches) {
  std::stable_sort(matches.begin(), matches.end(),
                   [](const auto& a, const auto& b) { return a.error < b.error; });
}

/// Returns the number of hypotheses. When it finds nothing, `inliers` is empty and `homography`
/// as it was.
int TargetDetector::fitHomography(const estim::Correspondences& record, const HomographyFit& fit,
                                  Eigen::Matrix3f& homography, InlierList& inliers) {
  // PROSAC works on these locals, so the caller's matrix is touched by the re-estimation alone.
  Eigen::Matrix3f hypothesis = Eigen::Matrix3f::Identity();
  InlierList support;
  const int hypotheses = estim::homogr::computeHomographyPROSAC(
      record, fit.iterations, fit.beta, fit.eta0, fit.threshold, fit.useAffineModel, randomEngine_,
      hypothesis, support, numThreads_, &threadPool_);
  inliers.clear();
  estim::homogr::reestimateHomographyOnInliers(record, hypothesis, support, fit.threshold,
                                               homography, inliers, kRefits);
  return hypotheses;
}

TargetDetector::DetectionSummary TargetDetector::detectHomography(TargetInfo& target,
                                                                  const Features& frameFeatures) {
  const Configuration& configuration = configurationOf(target);
  HistoryEntry& entry = target.history.back();
  Matches& matches = entry.correspondences;
  // Sorting has to come before the cut, which then drops the largest errors: with a limit of 3,
  // errors of 5, 2, 9 and 4 leave 2, 4 and 5.
  sortByError(matches);
  matches.resize(
      std::min(matches.size(), static_cast<std::size_t>(configuration.maxCorrespondences)));

  const auto record = toRecord(matches, frameFeatures, target.fingerprint.features);
  const HomographyFit fit{.iterations = configuration.detectionIterations,
                          .beta = configuration.prosacParameterA,
                          .eta0 = configuration.prosacParameterB,
                          .threshold = configuration.detectionThreshold,
                          .useAffineModel = latched_.useProjectiveBasis == 1};
  Eigen::Matrix3f& homography = entry.detectionHomography;
  const int hypotheses = fitHomography(record, fit, homography, entry.inliers);
  if (latched_.refineHomographyLM == 1) {
    homography = estim::homogr::refineHomographyLM(record, homography, entry.inliers);
  }

  // The test for emptiness matters when the configured minimum is 0, which an empty list would
  // meet. The homography stays in the entry even if the flag is not set.
  if (!entry.inliers.empty() && std::ssize(entry.inliers) >= configuration.minDetectionInliers &&
      isFinite(homography)) {
    entry.detectionHomographyValid = true;
  }
  entry.meanInlierError = truncatingMeanError(entry.inliers);
  // The share is of the matches left after the cut, not of those that were found.
  return {hypotheses,
          static_cast<float>(entry.inliers.size()) / static_cast<float>(matches.size())};
}

}  // namespace zembrit::tracking
