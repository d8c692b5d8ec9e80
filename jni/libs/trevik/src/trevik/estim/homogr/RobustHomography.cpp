/*
 * Runs a PROSAC or RANSAC search for a homography through one common routine. Each entry point
 * packs its settings into Options and picks the engine template; `estimate` then binds the
 * callbacks, configures the engine and runs it. The auxiliary data is created anew for each run,
 * so only `rng` and the caller's statistics carry over to the next.
 */
#include "trevik/estim/homogr/RobustHomography.h"

#include "trevik/estim/PROSAC.h"
#include "trevik/estim/RANSAC.h"
#include "trevik/estim/homogr/Hypotheses.h"

namespace zembrit::estim::homogr {
namespace {

constexpr float kConfidence = 0.99f;
constexpr float kOutlierRatio = 0.9f;

struct Options {
  int maxIterations;
  float threshold;
  bool useAffineModel;
  int numWorkers;
  thread::ThreadPool* pool;
  Statistics* statistics;
};

// `configure` is called after the common settings, so it can add to them or override them.
template <template <typename, typename, int, typename> typename Engine, typename Configure>
int estimate(const Correspondences& data, const Options& options, Configure configure,
             std::mt19937& rng, Eigen::Matrix3f& H, InlierList& inliers, int* bestSample) {
  std::array<int, kSampleSize> ownSample{};
  // A local array stands in for a null `bestSample`, so the code below can write the sample
  // without further checks.
  if (!bestSample) bestSample = ownSample.data();
  // This return comes before any random number is drawn, so `rng` keeps its state.
  if (data.size() < kSampleSize) {
    std::fill_n(bestSample, kSampleSize, -1);
    return 0;
  }

  // Declared before the engine, so it is destroyed after it.
  Private::AuxiliaryData aux;
  // `bind_front` fixes the leading parameter of each callback, such as `threshold` in scoreModel;
  // the engine supplies the rest.
  Engine<Correspondences, Eigen::Matrix3f, kSampleSize, Private::AuxiliaryData> engine(
      data, std::bind_front(Private::chooseSubset, options.statistics),
      std::bind_front(Private::computeModel, options.useAffineModel),
      std::bind_front(Private::scoreModel, options.threshold), aux, options.numWorkers);
  engine.pool_ = options.pool;
  engine.maxIterations_ = options.maxIterations;
  engine.confidence_ = kConfidence;
  engine.outlierRatio_ = kOutlierRatio;
  // Without `std::ref` the binding would hold a copy of the generator, the caller's `rng` would
  // not advance, and a second run would repeat the same seeds.
  engine.setupAuxiliaryData_ = std::bind_front(Private::setupAuxiliaryData, std::ref(rng));
  engine.updateInlierRatio_ = Private::updateInlierRatio;
  configure(engine);
  return engine.run(H, inliers, bestSample);
}

}  // namespace

int computeHomographyPROSAC(const Correspondences& correspondences, int maxIterations, float beta,
                            float eta0, float threshold, bool useAffineModel, std::mt19937& rng,
                            Eigen::Matrix3f& H, InlierList& inliers, int numWorkers,
                            thread::ThreadPool* pool, int* bestSample, Statistics* statistics) {
  const Options options{maxIterations, threshold, useAffineModel, numWorkers, pool, statistics};
  // Generic, because the full engine type is spelled out only inside `estimate`.
  const auto configure = [&](auto& engine) {
    engine.beta_ = beta;
    engine.eta0_ = eta0;
  };
  return estimate<PROSAC>(correspondences, options, configure, rng, H, inliers, bestSample);
}

int computeHomographyRANSAC(const Correspondences& correspondences, int maxIterations,
                            float threshold, bool useAffineModel, std::mt19937& rng,
                            Eigen::Matrix3f& H, InlierList& inliers, int numWorkers,
                            thread::ThreadPool* pool, int* bestSample, Statistics* statistics) {
  const Options options{maxIterations, threshold, useAffineModel, numWorkers, pool, statistics};
  const auto keepDefaults = [](auto&) {};
  return estimate<RANSAC>(correspondences, options, keepDefaults, rng, H, inliers, bestSample);
}

}  // namespace zembrit::estim::homogr
