#include "trevik/feature/BestMatchFinder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "trevik/feature/DescriptorMatchingError.h"

namespace zembrit::feature {
namespace {

using Block = BestMatchFinder::Block;
using Lanes = BestMatchFinder::Lanes;

constexpr int kWordBits = 64;
constexpr std::size_t kLaneCount = 8 * sizeof(Lanes);

/// A counter for each lane, as binary digits from the lowest up. It overflows at the sample count.
constexpr int kDigitCount = 6;
static_assert(1 << kDigitCount == hip::kSampleCount);
struct Counters {
  Lanes digits[kDigitCount];
};

/// For each sample of a query, where its bin lies among that sample's entries of a block, in bytes.
using BinOffsets = std::array<std::uint8_t, hip::kSampleCount>;

template <typename Visit>
void forEachSetBit(std::uint64_t bits, Visit visit) {
  for (; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
}

bool any(Lanes lanes) {
  return (lanes[0] | lanes[1]) != 0;
}

/// Nothing unless every sample lies in exactly one bin, as in a feature of a frame.
std::optional<BinOffsets> binOffsetsOf(const hip::BinMasks& masks) {
  BinOffsets offsets;
  std::uint64_t seen = 0;
  for (std::size_t bin = 0; bin < masks.size(); ++bin) {
    if (seen & masks[bin]) return std::nullopt;
    seen |= masks[bin];
    const auto offset = static_cast<std::uint8_t>(bin * sizeof(Lanes));
    forEachSetBit(masks[bin], [&](int sample) { offsets[sample] = offset; });
  }
  return ~seen == 0 ? std::optional(offsets) : std::nullopt;
}

/// The lanes beyond the last feature call everything rare, and so match nothing.
std::vector<Block> transpose(const std::vector<LuminanceFeature>& features) {
  std::vector<Block> blocks((features.size() + kLaneCount - 1) / kLaneCount);
  for (Block& block : blocks) std::memset(&block, 0xFF, sizeof block);
  for (std::size_t i = 0; i < features.size(); ++i) {
    Block& block = blocks[i / kLaneCount];
    const std::size_t word = i % kLaneCount / kWordBits;
    const std::uint64_t bit = std::uint64_t{1} << i % kWordBits;
    for (int bin = 0; bin < hip::kIntensityBinCount; ++bin) {
      forEachSetBit(~features[i].binMasks[bin],
                    [&](int sample) { block.rare[sample][bin][word] &= ~bit; });
    }
  }
  return blocks;
}

/// Counts the errors of 2^Digit samples from `First` on with a tree of full adders, and returns
/// what is carried into that digit.
template <int Digit, int First>
[[gnu::always_inline]] inline Lanes addSamples(const Block& block, const BinOffsets& offsets,
                                               Counters& counters) {
  if constexpr (Digit == 0) {
    const auto* entries = reinterpret_cast<const unsigned char*>(block.rare[First]);
    return *reinterpret_cast<const Lanes*>(entries + offsets[First]);
  } else {
    const Lanes a = addSamples<Digit - 1, First>(block, offsets, counters);
    const Lanes b = addSamples<Digit - 1, First + (1 << (Digit - 1))>(block, offsets, counters);
    Lanes& digit = counters.digits[Digit - 1];
    const Lanes odd = a ^ b;
    const Lanes carry = (a & b) | (odd & digit);
    digit ^= odd;
    return carry;
  }
}

/// Takes the block's first best feature if it beats `match`, whose error is 1 to 64.
void improveMatch(const Block& block, std::size_t firstIndex, const BinOffsets& offsets,
                  LuminanceCorrespondence& match) {
  // From this start exactly those counters overflow that are no better.
  const int start = hip::kSampleCount - match.error;
  Counters counters;
  for (int d = 0; d < kDigitCount; ++d) {
    counters.digits[d] = Lanes{} - static_cast<std::uint64_t>(start >> d & 1);
  }
  Lanes best = ~addSamples<kDigitCount, 0>(block, offsets, counters);
  if (!any(best)) return;

  int lowest = 0;
  for (int d = kDigitCount - 1; d >= 0; --d) {
    const Lanes lower = best & ~counters.digits[d];
    const bool allHaveDigit = !any(lower);
    best = lower | (best & (Lanes{} - std::uint64_t{allHaveDigit}));
    lowest |= int{allHaveDigit} << d;
  }
  const std::uint64_t low = best[0], high = best[1];
  const int lane = low != 0 ? std::countr_zero(low) : kWordBits + std::countr_zero(high);
  match.referenceIndex = static_cast<std::int32_t>(firstIndex) + lane;
  match.error = lowest - start;
}

bool countsUpTo(const std::vector<std::uint16_t>& bucket, std::size_t count) {
  std::size_t expected = 0;
  return bucket.size() == count &&
         std::all_of(bucket.begin(), bucket.end(),
                     [&](std::size_t entry) { return entry == expected++; });
}

}  // namespace

BestMatchFinder::BestMatchFinder(const LuminanceFingerprint& fingerprint)
    : fingerprint_(fingerprint) {
  for (std::size_t bin = 0; bin < listsAllInOrder_.size(); ++bin) {
    listsAllInOrder_[bin] =
        countsUpTo(fingerprint.indexTable.buckets[bin], fingerprint.features.size());
    if (listsAllInOrder_[bin] && blocks_.empty()) blocks_ = transpose(fingerprint.features);
  }
}

void BestMatchFinder::find(std::span<const LuminanceFeature> queries, int maxError,
                           std::span<LuminanceCorrespondence> matches) const {
  std::vector<std::pair<BinOffsets, LuminanceCorrespondence*>> againstAll;
  againstAll.reserve(blocks_.empty() ? 0 : queries.size());
  for (std::size_t i = 0; i < queries.size(); ++i) {
    const LuminanceFeature& query = queries[i];
    matches[i].referenceIndex = kNoMatch;
    matches[i].error = maxError;
    if (query.binIndex >= listsAllInOrder_.size()) continue;

    const bool transposed = listsAllInOrder_[query.binIndex] && maxError <= hip::kSampleCount;
    if (const auto offsets = transposed ? binOffsetsOf(query.binMasks) : std::nullopt) {
      againstAll.emplace_back(*offsets, &matches[i]);
    } else {
      searchBucket(query, matches[i]);
    }
  }
  // Block by block, so that each stays in the first-level cache while it is needed.
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    for (const auto& [offsets, match] : againstAll) {
      if (match->error > 0) improveMatch(blocks_[b], b * kLaneCount, offsets, *match);
    }
  }
}

void BestMatchFinder::searchBucket(const LuminanceFeature& query,
                                   LuminanceCorrespondence& match) const {
  const std::span<const LuminanceFeature> references = fingerprint_.features;
  LuminanceCorrespondence best = match;
  for (const std::uint16_t index : fingerprint_.indexTable.buckets[query.binIndex]) {
    if (index >= references.size()) continue;
    const int error = hip::countSharedSamples(query.binMasks, references[index].binMasks);
    if (error < best.error) best = {best.queryIndex, index, error};
  }
  match = best;
}

}  // namespace zembrit::feature
