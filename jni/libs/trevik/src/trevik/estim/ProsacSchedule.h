#pragma once

#include <cstdint>
#include <vector>

#include "trevik/estim/SampleConsensus.h"

namespace zembrit::estim {

/// How PROSAC widens the prefix that it samples from, and when it has seen enough. The symbols in
/// the comments are those of Chum and Matas.
class ProsacSchedule {
 public:
  struct Options {
    int sampleSize;        ///< m
    int dataSize;          ///< N
    int hypothesisBudget;  ///< T_N
    int maxIterations;
    float beta;
    float eta0;
  };

  /// The first `length` items, and how many of them are inliers.
  struct Prefix {
    int length;
    int inliers;

    float inlierRatio() const { return static_cast<float>(inliers) / static_cast<float>(length); }
    bool isPurerThan(const Prefix& other) const {
      return std::int64_t{inliers} * other.length > std::int64_t{other.inliers} * length;
    }
  };

  explicit ProsacSchedule(const Options& options);

  bool mayStop(int hypothesesStarted) const { return hypothesesStarted > stopHypotheses_; }

  /// The set for hypothesis number `iteration`, counted from 1.
  SamplingSet next(int iteration);

  /// The prefix in which a model's inliers are densest, and denser than chance would have them.
  /// Reads only the options.
  Prefix assess(const std::vector<int>& flags, int inlierCount) const;

  /// Takes a purer prefix as the one to stop on.
  void update(const Prefix& candidate);

 private:
  bool isNonRandom(const Prefix& prefix) const;

  Options options_;
  int samplingSetSize_;            // n
  float growthT_;                  // T_n
  std::int64_t growthTPrime_ = 1;  // T'_n
  Prefix termination_;             // n* and I_n*
  int stopHypotheses_;             // k_n*
};

}  // namespace zembrit::estim
