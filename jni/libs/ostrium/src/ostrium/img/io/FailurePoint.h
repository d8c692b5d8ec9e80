#pragma once

#include <csetjmp>

namespace zembrit::img::io {

/// Runs calls into libjpeg or libpng, which report an error by a jump to `failurePoint`. Returns
/// whether they got through. The jump skips destructors, so no local of `calls` may have one.
template <typename Calls>
bool survives(std::jmp_buf& failurePoint, const Calls& calls) {
  if (setjmp(failurePoint) != 0) return false;
  calls();
  return true;
}

}  // namespace zembrit::img::io
