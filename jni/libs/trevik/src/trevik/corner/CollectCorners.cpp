/*
 * Turns the corners of a detection run into the caller's list. The work is done on a list of
 * indices into `merged`, so the input stays untouched and an index also tells a corner's original
 * place. A sort ranks the indices when there is a cut or a wish for sorted output, and only the
 * surviving ones are copied out.
 */
#include "trevik/corner/CollectCorners.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>

namespace zembrit::corner {
namespace {

/// A stable radix sort of `order`, best first. The engines' scores span less than one digit, so it
/// takes a single pass; only a scorer hook can make it more.
void sortByDescendingScore(const std::vector<agast::Corner>& corners,
                           std::vector<std::uint32_t>& order) {
  constexpr int kDigitBits = 8;
  constexpr std::uint32_t kDigitCount = 1 << kDigitBits;

  int best = corners.front().score;
  int worst = best;
  for (const agast::Corner& corner : corners) {
    best = std::max(best, corner.score);
    worst = std::min(worst, corner.score);
  }
  // The best score gets 0, so an ascending sort puts it first. Unsigned arithmetic keeps a wide
  // span from overflowing.
  const auto deficit = [&](int score) {
    return static_cast<std::uint32_t>(best) - static_cast<std::uint32_t>(score);
  };

  // Equal scores give 0 bits: no pass runs and the order stays.
  const auto keyBits = static_cast<int>(std::bit_width(deficit(worst)));
  std::vector<std::uint32_t> sorted(order.size());
  for (int shift = 0; shift < keyBits; shift += kDigitBits) {
    const auto digit = [&](std::uint32_t i) {
      return (deficit(corners[i].score) >> shift) % kDigitCount;
    };
    std::array<std::uint32_t, kDigitCount + 1> starts{};
    // Counting one place further on makes the running sum give each digit's first position.
    for (const std::uint32_t i : order) ++starts[digit(i) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (const std::uint32_t i : order) sorted[starts[digit(i)]++] = i;
    order.swap(sorted);
  }
}

}  // namespace

void collectCorners(const std::vector<agast::Corner>& merged, int x0, int y0, int maxCorners,
                    bool sortByScore, std::vector<Corner>& out) {
  if (merged.empty()) return;
  std::vector<std::uint32_t> order(merged.size());
  std::iota(order.begin(), order.end(), 0U);

  const bool cut = maxCorners > 0 && static_cast<std::size_t>(maxCorners) < merged.size();
  if (cut || sortByScore) sortByDescendingScore(merged, order);
  if (cut) order.resize(static_cast<std::size_t>(maxCorners));
  // Ascending indices are the original order. Scores 20, 50, 20 cut to two rank as 1, 0 and leave
  // as 0, 1.
  if (cut && !sortByScore) std::sort(order.begin(), order.end());

  out.reserve(out.size() + order.size());
  for (const std::uint32_t i : order) {
    const agast::Corner& corner = merged[i];
    out.push_back({.x = static_cast<float>(x0 + corner.x),
                   .y = static_cast<float>(y0 + corner.y),
                   .score = corner.score});
  }
}

}  // namespace zembrit::corner
