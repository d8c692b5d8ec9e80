/*
 * Smooths grey images with small symmetric integer kernels, one axis at a time. The public
 * functions pack their weights into a Kernel whose radius, 1 or 2, is fixed at compile time. Each
 * pass hands mixRuns one source pointer per tap, and mixRuns sums them for a whole run of pixels.
 * Runs near the border need clamped pointers, so they are kept apart from the interior. Rows are
 * divided into bands when a pool is given.
 */
#include "ostrium/img/Smoothing.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ostrium/thread/FanOut.h"
#include "ostrium/thread/ThreadPool.h"

namespace zembrit::tracking::util {
namespace {

using img::GreyImage;
using thread::ThreadPool;

template <int Radius>
struct Kernel {
  std::array<int, Radius + 1> weights;  ///< By distance from the centre.
  int shift;
};

/// Writes `count` weighted sums of the runs that `runAt` gives for the offsets -Radius to Radius.
template <int Radius, typename RunAt>
void mixRuns(const Kernel<Radius> kernel, RunAt runAt, int count, unsigned char* __restrict out) {
  std::array<const unsigned char*, 2 * Radius + 1> runs;
  // Each pointer is fetched once and then advanced by i, so whatever clamping runAt does holds for
  // the run's start. A run longer than one pixel must therefore not cross a point where clamping
  // sets in.
  for (int offset = -Radius; offset <= Radius; ++offset) runs[Radius + offset] = runAt(offset);
  const auto sumAt = [&](int i) {
    int sum = kernel.weights[0] * runs[Radius][i];
    for (int d = 1; d <= Radius; ++d) {
      sum += kernel.weights[d] * (runs[Radius - d][i] + runs[Radius + d][i]);
    }
    return sum;
  };

  // For weights 1, 4, 6, 4, 1 and shift 4, a white area sums to 4080. Times 16 that is 65280,
  // which still fits 16 bits, and its upper byte is 255, the same as 4080 >> 4. Above 8 the
  // factor's exponent would be negative.
  if (kernel.shift >= 1 && kernel.shift <= 8) {
    // The result lies in the sum's low 16 bits, so a vector holds twice as many. Moving it to the
    // upper byte by a product keeps the compiler from widening them for a variable shift.
    const auto scale = static_cast<std::uint16_t>(1 << (8 - kernel.shift));
    for (int i = 0; i < count; ++i) out[i] = static_cast<std::uint16_t>(sumAt(i) * scale) >> 8;
  } else {
    for (int i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(sumAt(i) >> kernel.shift);
  }
}

/// Bands of equal height, one for each thread; the last takes the remainder.
template <typename SmoothRow>
void forRowsInBands(int begin, int end, ThreadPool* pool, const SmoothRow& smoothRow) {
  // The extra band is the calling thread's.
  const int bands = pool ? pool->threadCount() + 1 : 1;
  thread::fanOut(pool, bands, [&](int band) {
    const thread::ShareRange rows = thread::rangeOfShare(band, bands, end - begin);
    for (int y = begin + rows.begin; y < begin + rows.end; ++y) smoothRow(y);
  });
}

/// The positions on an axis at which the kernel stays inside; empty when the axis is too short.
struct Interior {
  // Size 10 and radius 2 give [2, 8). Size 3 gives the empty [2, 2), and the loops before and
  // after it still cover positions 0 to 2 once each.
  Interior(int size, int radius)
      : begin(std::min(radius, size)), end(std::max(begin, size - radius)) {}

  // Must stay declared before `end`, whose initialiser reads it.
  int begin;
  int end;
};

template <int Radius>
void smoothAlongRows(const GreyImage& source, GreyImage& target, Kernel<Radius> kernel,
                     ThreadPool* pool) {
  target.resize(source.width, source.height);
  const int width = source.width;
  const Interior interior(width, Radius);
  forRowsInBands(0, source.height, pool, [&](int y) {
    const auto smoothRun = [&](int x, int count) {
      const auto runAt = [&](int dx) { return source.row(y) + std::clamp(x + dx, 0, width - 1); };
      // Besides skipping an empty interior, the test keeps runAt from clamping to an upper bound
      // of -1 when the width is 0.
      if (count > 0) mixRuns(kernel, runAt, count, target.row(y) + x);
    };
    // Border pixels go one by one, as their taps are not evenly spaced: at x = 0 with radius 2,
    // offsets -2, -1 and 0 all point at column 0.
    for (int x = 0; x < interior.begin; ++x) smoothRun(x, 1);
    smoothRun(interior.begin, interior.end - interior.begin);
    for (int x = interior.end; x < width; ++x) smoothRun(x, 1);
  });
}

template <int Radius>
void smoothAlongColumns(const GreyImage& source, GreyImage& target, Kernel<Radius> kernel,
                        ThreadPool* pool) {
  target.resize(source.width, source.height);
  const auto smoothRow = [&](int y) {
    // Clamping picks whole rows, so one run can span the full width even at the top and bottom.
    const auto runAt = [&](int dy) { return source.row(std::clamp(y + dy, 0, source.height - 1)); };
    mixRuns(kernel, runAt, source.width, target.row(y));
  };
  const Interior interior(source.height, Radius);
  for (int y = 0; y < interior.begin; ++y) smoothRow(y);
  forRowsInBands(interior.begin, interior.end, pool, smoothRow);
  for (int y = interior.end; y < source.height; ++y) smoothRow(y);
}

}  // namespace

void smoothImageX(const GreyImage& source, GreyImage& target, int side, int centre, int shift,
                  ThreadPool* pool) {
  // Kernel stores weights by distance, so the centre goes first although the parameters run from
  // the outside in.
  smoothAlongRows<1>(source, target, {{centre, side}, shift}, pool);
}

void smoothImageY(const GreyImage& source, GreyImage& target, int side, int centre, int shift,
                  ThreadPool* pool) {
  smoothAlongColumns<1>(source, target, {{centre, side}, shift}, pool);
}

void smoothImageX(const GreyImage& source, GreyImage& target, int outer, int inner, int centre,
                  int shift, ThreadPool* pool) {
  smoothAlongRows<2>(source, target, {{centre, inner, outer}, shift}, pool);
}

void smoothImageY(const GreyImage& source, GreyImage& target, int outer, int inner, int centre,
                  int shift, ThreadPool* pool) {
  smoothAlongColumns<2>(source, target, {{centre, inner, outer}, shift}, pool);
}

// The second pass reads nothing but `scratch`, which is why it may overwrite `source`. `scratch`
// itself must be neither of the other two.
void smoothImage(const GreyImage& source, GreyImage& scratch, GreyImage& target, int side,
                 int centre, int shift, ThreadPool* pool) {
  smoothImageX(source, scratch, side, centre, shift, pool);
  smoothImageY(scratch, target, side, centre, shift, pool);
}

void smoothImage(const GreyImage& source, GreyImage& scratch, GreyImage& target, int outer,
                 int inner, int centre, int shift, ThreadPool* pool) {
  smoothImageX(source, scratch, outer, inner, centre, shift, pool);
  smoothImageY(scratch, target, outer, inner, centre, shift, pool);
}

}  // namespace zembrit::tracking::util
