/*
 * Gives all four columns `count` elements at once, so that one index is valid in each.
 */
#include "trevik/estim/Correspondences.h"

namespace zembrit::estim {

Correspondences::Correspondences(unsigned count, int querySize, int referenceSize)
    : queryPoints(count),
      referencePoints(count),
      querySize(querySize),
      referenceSize(referenceSize),
      indexPairs(count),
      errors(count) {}

}  // namespace zembrit::estim
