#pragma once

#include "trevik/estim/ProsacSchedule.h"
#include "trevik/estim/SampleConsensus.h"

namespace zembrit::estim {

/// Progressive sample consensus (Chum and Matas, 2005), for items that are ranked best first.
template <typename Data, typename Model, int SampleSize, typename Aux>
class PROSAC : public SampleConsensus<Data, Model, SampleSize, Aux> {
 public:
  using SampleConsensus<Data, Model, SampleSize, Aux>::SampleConsensus;

  float beta_ = 0.05f;  ///< The chance that an item supports a wrong model.
  float eta0_ = 0.05f;  ///< The accepted chance of missing a better model.

  int run(Model& model, homogr::InlierList& inliers, int* bestSample) {
    const ProsacSchedule schedule({.sampleSize = SampleSize,
                                   .dataSize = this->dataSize(),
                                   .hypothesisBudget = this->hypothesisBudget(),
                                   .maxIterations = this->maxIterations_,
                                   .beta = beta_,
                                   .eta0 = eta0_});
    return this->search(schedule, model, inliers, bestSample);
  }
};

}  // namespace zembrit::estim
