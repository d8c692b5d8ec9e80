#pragma once

#include <variant>

#include "trevik/estim/SampleConsensus.h"

namespace zembrit::estim {

/// Samples uniformly from all items, and stops as soon as a model has the share of inliers that
/// `outlierRatio_` leaves.
template <typename Data, typename Model, int SampleSize, typename Aux>
class RANSAC : public SampleConsensus<Data, Model, SampleSize, Aux> {
 public:
  using SampleConsensus<Data, Model, SampleSize, Aux>::SampleConsensus;

  int run(Model& model, homogr::InlierList& inliers, int* bestSample) {
    return this->search(UniformSchedule{this->dataSize()}, model, inliers, bestSample);
  }

 private:
  struct UniformSchedule {
    int dataSize;

    bool mayStop(int) const { return true; }
    SamplingSet next(int) const { return {dataSize, false}; }
    std::monostate assess(const std::vector<int>&, int) const { return {}; }
    void update(std::monostate) {}
  };
};

}  // namespace zembrit::estim
