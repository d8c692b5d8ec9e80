#pragma once

#include <vector>

#include "agast/AstDetector.h"
#include "trevik/corner/Corner.h"

namespace zembrit::corner {

/// Appends the `maxCorners` best of `merged` (all, when that is not positive), moved by (x0, y0).
/// They keep their order unless `sortByScore`. Of equal scores the earlier comes first, also at
/// the cut.
void collectCorners(const std::vector<agast::Corner>& merged, int x0, int y0, int maxCorners,
                    bool sortByScore, std::vector<Corner>& out);

}  // namespace zembrit::corner
