#pragma once

#include "ostrium/img/Image.h"

namespace zembrit::thread {
class ThreadPool;
}

// Integer smoothing with the kernel [side, centre, side] or [outer, inner, centre, inner, outer].
// Each sum is shifted right and truncated, so the weights must add up to at most 2^shift. Beyond
// the image its edge pixels are repeated. With a pool, which may be null, the rows are shared out
// among its workers and the calling thread.

namespace zembrit::tracking::util {

/// One pass. `target` is another image than `source`.
void smoothImageX(const img::GreyImage& source, img::GreyImage& target, int side, int centre,
                  int shift, thread::ThreadPool* pool);
void smoothImageY(const img::GreyImage& source, img::GreyImage& target, int side, int centre,
                  int shift, thread::ThreadPool* pool);
void smoothImageX(const img::GreyImage& source, img::GreyImage& target, int outer, int inner,
                  int centre, int shift, thread::ThreadPool* pool);
void smoothImageY(const img::GreyImage& source, img::GreyImage& target, int outer, int inner,
                  int centre, int shift, thread::ThreadPool* pool);

/// Along the rows into `scratch`, then along the columns into `target`, which may be `source`.
void smoothImage(const img::GreyImage& source, img::GreyImage& scratch, img::GreyImage& target,
                 int side, int centre, int shift, thread::ThreadPool* pool);
void smoothImage(const img::GreyImage& source, img::GreyImage& scratch, img::GreyImage& target,
                 int outer, int inner, int centre, int shift, thread::ThreadPool* pool);

}  // namespace zembrit::tracking::util
