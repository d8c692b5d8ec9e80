/*
 * Decides how fast sampling spreads from the best-ranked items to the rest, and how many
 * hypotheses suffice. `next` widens the set as iterations pass, while `assess` and `update` turn a
 * newly adopted model into a stopping prefix, which also caps the widening.
 */
#include "trevik/estim/ProsacSchedule.h"

namespace zembrit::estim {
namespace {

// The one-sided 5% bound of a normal distribution, and its square.
constexpr double kNormalQuantile = 1.6449924;
constexpr float kChiSquareQuantile = 2.706f;

// With 100 items and a ratio of 0.5 it takes more than 50 + 8.2 inliers, so 59.
bool isSignificantlyAbove(const ProsacSchedule::Prefix& prefix, float inlierRatio) {
  const double expected = static_cast<float>(prefix.length) * inlierRatio;
  return prefix.inliers >
         expected + std::sqrt(kChiSquareQuantile * expected * (1 - double{inlierRatio}));
}

}  // namespace

ProsacSchedule::ProsacSchedule(const Options& options)
    : options_(options),
      samplingSetSize_(std::min(options.dataSize, options.sampleSize)),
      growthT_(static_cast<float>(options.hypothesisBudget)),
      termination_{options.dataSize, 0},
      stopHypotheses_(options.hypothesisBudget) {
  // For 10 items, samples of 4 and a budget of 210, this leaves 1.
  for (int i = 0; i < options.sampleSize; ++i) {
    growthT_ *= static_cast<float>(samplingSetSize_ - i) / static_cast<float>(options.dataSize - i);
  }
}

SamplingSet ProsacSchedule::next(int iteration) {
  if (growthTPrime_ < iteration && samplingSetSize_ < termination_.length) {
    ++samplingSetSize_;
    const float grown = growthT_ * static_cast<float>(samplingSetSize_) /
                        static_cast<float>(samplingSetSize_ - options_.sampleSize);
    // Continuing that example, size 5 raises T_n from 1 to 5 and T'_n to 5, so iterations 2 to 5
    // must take the fifth item.
    growthTPrime_ += static_cast<std::int64_t>(std::ceil(grown - growthT_));
    growthT_ = grown;
  }
  return {samplingSetSize_, growthTPrime_ >= iteration};
}

ProsacSchedule::Prefix ProsacSchedule::assess(const std::vector<int>& flags,
                                              int inlierCount) const {
  Prefix best{options_.dataSize, inlierCount};
  Prefix prefix = best;
  while (--prefix.length > options_.sampleSize) {
    // The length has just dropped, so it is the index of the item that left.
    prefix.inliers -= flags[prefix.length];
    if (!prefix.isPurerThan(best) || !isSignificantlyAbove(prefix, best.inlierRatio())) continue;
    if (!isNonRandom(prefix)) break;
    best = prefix;
  }
  return best;
}

void ProsacSchedule::update(const Prefix& candidate) {
  if (!candidate.isPurerThan(termination_)) return;
  termination_ = candidate;
  const float ratio = candidate.inlierRatio();
  // A ratio of 0.5, samples of 4 and a chance of 0.05 give 47.
  stopHypotheses_ =
      ratio >= 1 ? 1
                 : samplesNeeded(options_.eta0, ratio, options_.sampleSize, options_.maxIterations);
}

bool ProsacSchedule::isNonRandom(const Prefix& prefix) const {
  const double beta = options_.beta;
  const double byChance = prefix.length * beta;
  return prefix.inliers >= std::ceil(options_.sampleSize + byChance +
                                     kNormalQuantile * std::sqrt(byChance * (1 - beta)));
}

}  // namespace zembrit::estim
