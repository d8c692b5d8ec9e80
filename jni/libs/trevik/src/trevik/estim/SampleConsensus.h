#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

#include "ostrium/thread/FanOut.h"
#include "ostrium/thread/ThreadPoolUser.h"
#include "trevik/estim/Correspondences.h"

namespace zembrit::estim {

/// How many samples it takes to draw one without outliers, with the given chance of never doing so.
/// At most `limit`.
inline int samplesNeeded(float chanceToMiss, float inlierRatio, int sampleSize, int limit) {
  const double cleanSample = std::pow(double{inlierRatio}, sampleSize);
  const double samples = std::ceil(std::log(chanceToMiss) / std::log(1 - cleanSample));
  return samples >= 0 && samples < limit ? static_cast<int>(samples) : limit;
}

/// From where a hypothesis draws its sample.
struct SamplingSet {
  int size;           ///< It draws from the first `size` items,
  bool includesLast;  ///< and may have to take the last of them.
};

/// The loop that RANSAC and PROSAC share: draw a sample, fit a model, score it, keep the best. The
/// problem comes in through callbacks, which several workers call at once, each with its number;
/// a callback that returns false costs one hypothesis.
template <typename Data, typename Model, int SampleSize, typename Aux>
class SampleConsensus : public thread::ThreadPoolUser {
 public:
  using InlierList = homogr::InlierList;

  /// Fills sample[fixedCount...] with indices below setSize.
  using ChooseSubset = std::function<bool(const Data&, unsigned setSize, int fixedCount,
                                          int* sample, int worker, Aux&)>;
  using ComputeModel =
      std::function<bool(const Data&, const int* sample, Model&, int worker, Aux&)>;
  /// Sets a flag of 0 or 1 for each item, and lists the inliers in the first `count` entries.
  using ScoreModel = std::function<bool(const Data&, const Model&, std::vector<int>& flags,
                                        InlierList&, int& count, int worker, Aux&)>;

  SampleConsensus(const Data& data, ChooseSubset chooseSubset, ComputeModel computeModel,
                  ScoreModel scoreModel, Aux& auxiliaryData, int numWorkers)
      : numWorkers_(numWorkers),
        data_(data),
        chooseSubset_(std::move(chooseSubset)),
        computeModel_(std::move(computeModel)),
        scoreModel_(std::move(scoreModel)),
        auxiliaryData_(auxiliaryData) {}

  /// Optional. Told the best result before each hypothesis, under the engine's lock.
  std::function<void(const Data&, const Model&, const InlierList&, int worker, Aux&)>
      updateInlierRatio_;
  /// Optional. Called once, before any worker starts.
  std::function<void(const Data&, int numWorkers, Aux&)> setupAuxiliaryData_;

  int numWorkers_;
  int maxIterations_ = 1000;
  float confidence_ = 0.99f;   ///< The wanted chance to draw one sample without outliers.
  float outlierRatio_ = 0.8f;  ///< The share of outliers to reckon with.

  /// The most hypotheses that `confidence_` and `outlierRatio_` call for.
  int hypothesisBudget() const {
    if (outlierRatio_ <= 0) return 1;
    return samplesNeeded(1 - confidence_, 1 - outlierRatio_, SampleSize,
                         std::numeric_limits<int>::max());
  }

 protected:
  int dataSize() const { return data_.size(); }

  /// Returns the number of hypotheses started. `model` and `inliers` change only when one is
  /// adopted; `bestSample` is all -1 otherwise.
  ///
  /// The schedule says from where to sample and whether to go on. Its `assess` runs outside the
  /// lock, all else under it.
  template <typename Schedule>
  int search(Schedule schedule, Model& model, InlierList& inliers, int* bestSample) {
    const int workers = std::max(numWorkers_, 1);
    std::fill_n(bestSample, SampleSize, -1);
    if (setupAuxiliaryData_) setupAuxiliaryData_(data_, workers, auxiliaryData_);

    Search shared{model, inliers, bestSample, std::min(hypothesisBudget(), maxIterations_),
                  static_cast<int>(static_cast<float>(dataSize()) * (1 - outlierRatio_) + 0.5f)};
    thread::fanOut(pool_, pool_ ? workers : 1, [&](int index) { worker(schedule, shared, index); });
    return shared.iteration;
  }

 private:
  /// What the workers share, under mutex_.
  struct Search {
    Model& bestModel;
    InlierList& bestInliers;
    int* const bestSample;
    const int maxHypotheses;
    const int expectedInliers;
    int iteration = 0;
    int bestInlierCount = 0;
  };

  /// A worker reuses one of these for all its hypotheses.
  struct Hypothesis {
    std::array<int, SampleSize> sample;
    Model model;
    std::vector<int> flags;
    InlierList inliers;
    int count;
  };

  template <typename Schedule>
  void worker(Schedule& schedule, Search& shared, int index) {
    Hypothesis hypothesis{};
    hypothesis.flags.resize(static_cast<std::size_t>(dataSize()));

    std::unique_lock lock(mutex_);
    while (shared.iteration < shared.maxHypotheses) {
      if (shared.bestInlierCount >= shared.expectedInliers && schedule.mayStop(shared.iteration)) {
        break;
      }
      if (updateInlierRatio_) {
        updateInlierRatio_(data_, shared.bestModel, shared.bestInliers, index, auxiliaryData_);
      }
      const SamplingSet set = schedule.next(++shared.iteration);
      lock.unlock();
      const bool scored = evaluate(set, hypothesis, index);
      lock.lock();
      if (!scored || hypothesis.count <= shared.bestInlierCount) continue;

      adopt(hypothesis, shared);
      lock.unlock();
      const auto assessment = schedule.assess(hypothesis.flags, hypothesis.count);
      lock.lock();
      schedule.update(assessment);
    }
  }

  bool evaluate(SamplingSet set, Hypothesis& hypothesis, int index) const {
    const int fixedCount = set.includesLast ? 1 : 0;
    hypothesis.sample = {set.includesLast ? set.size - 1 : 0};
    hypothesis.count = 0;
    int* const sample = hypothesis.sample.data();
    return chooseSubset_(data_, static_cast<unsigned>(set.size - fixedCount), fixedCount, sample,
                         index, auxiliaryData_) &&
           computeModel_(data_, sample, hypothesis.model, index, auxiliaryData_) &&
           scoreModel_(data_, hypothesis.model, hypothesis.flags, hypothesis.inliers,
                       hypothesis.count, index, auxiliaryData_);
  }

  static void adopt(const Hypothesis& hypothesis, Search& shared) {
    shared.bestInlierCount = hypothesis.count;
    shared.bestModel = hypothesis.model;
    shared.bestInliers.assign(hypothesis.inliers.begin(),
                              hypothesis.inliers.begin() + hypothesis.count);
    std::copy(hypothesis.sample.begin(), hypothesis.sample.end(), shared.bestSample);
  }

  const Data& data_;
  const ChooseSubset chooseSubset_;
  const ComputeModel computeModel_;
  const ScoreModel scoreModel_;
  Aux& auxiliaryData_;
  std::mutex mutex_;
};

}  // namespace zembrit::estim
