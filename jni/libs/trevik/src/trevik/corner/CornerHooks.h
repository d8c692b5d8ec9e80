#pragma once

#include <functional>
#include <vector>

#include "agast/AstDetector.h"
#include "ostrium/img/Image.h"

// Hooks replace a step of the detection. They are called once for each strip, perhaps on several
// threads at once.
namespace zembrit::corner {

/// The lists of one strip, in the coordinates of its view. A hook may change both.
struct AGASTCornerAdapter {
  std::vector<agast::Corner>* candidates;
  std::vector<agast::Corner>* maxima;
};

/// Gives the candidates their scores, which are -1 before.
using CornerScorer = std::function<void(const img::GreyImage& view, AGASTCornerAdapter&)>;

/// Fills the maxima, which are the strip's result.
using CornerSuppressor = std::function<void(AGASTCornerAdapter&)>;

}  // namespace zembrit::corner
