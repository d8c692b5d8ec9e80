#include "trevik/feature/DescriptorMatcher.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "ostrium/log/Failure.h"
#include "ostrium/thread/Parallelizer.h"

namespace zembrit::feature {
namespace {

/// Compares queries with their candidates. Whether a pair matches is too hard to predict for a
/// branch, so every pair is written to a small batch, where the next overwrites a failure.
template <typename Policy, typename Error>
class PairCollector {
 public:
  PairCollector(std::span<const Feature<Policy>> references, Error error, int maxError,
                std::vector<Correspondence<Policy>>& matches)
      : references_(references), error_(error), maxError_(maxError), matches_(matches) {}

  template <typename Index>
  void compare(int queryIndex, const Feature<Policy>& query, std::span<const Index> candidates) {
    for (std::size_t first = 0; first < candidates.size(); first += kBatchSize) {
      const std::size_t count = std::min(kBatchSize, candidates.size() - first);
      compareBatch(queryIndex, query, candidates.subspan(first, count));
    }
  }

 private:
  static constexpr std::size_t kBatchSize = 256;

  /// The query is a copy, which stays in registers.
  template <typename Index>
  void compareBatch(int queryIndex, const Feature<Policy> query,
                    std::span<const Index> candidates) {
    const auto references = references_;
    const int maxError = maxError_;
    std::size_t count = 0;
    for (const Index index : candidates) {
      if (index >= references.size()) continue;  // Buckets come from files.
      const int error = error_(query, references[index]);
      batch_[count] = {queryIndex, static_cast<std::int32_t>(index), error};
      count += error < maxError;
    }
    matches_.insert(matches_.end(), batch_.begin(), batch_.begin() + count);
  }

  std::span<const Feature<Policy>> references_;
  Error error_;
  int maxError_;
  std::vector<Correspondence<Policy>>& matches_;
  std::array<Correspondence<Policy>, kBatchSize> batch_;
};

}  // namespace

template <typename Policy>
template <typename Error, typename CandidatesOf>
void DescriptorMatcher<Policy>::match(const Features& query, const Features& reference,
                                      CandidatesOf candidatesOf, Error error, int maxError,
                                      Matches& output) {
  workerResults_.resize(static_cast<std::size_t>(numThreads_) - 1);
  for (Matches& matches : workerResults_) matches.clear();

  const auto matchChunk = [&](unsigned first, unsigned last, int worker) {
    // The workers' lists share a cache line, so each grows on its own stack.
    Matches& home = worker == 0 ? output : workerResults_[worker - 1];
    Matches matches = std::move(home);
    PairCollector<Policy, Error> collector(reference, error, maxError, matches);
    for (unsigned i = first; i < last; ++i) {
      collector.compare(static_cast<int>(i), query[i], candidatesOf(query[i]));
    }
    home = std::move(matches);
  };
  thread::Parallelizer parallelizer(pool_, numThreads_);
  parallelizer.setBusyWait(true);
  parallelizer.run(matchChunk, 0, static_cast<unsigned>(query.size()));

  for (const Matches& matches : workerResults_) {
    output.insert(output.end(), matches.begin(), matches.end());
  }
}

template <typename Policy>
template <typename Error>
void DescriptorMatcher<Policy>::matchMultiIndex(const Features& query, const Features& reference,
                                                const typename Policy::IndexTable& table,
                                                Error error, int maxError, Matches& output) {
  using Bucket = std::span<const typename Policy::IndexTable::Entry>;
  const auto bucketOf = [&](const Feature<Policy>& feature) {
    return feature.binIndex < table.buckets.size() ? Bucket(table.buckets[feature.binIndex])
                                                   : Bucket();
  };
  match(query, reference, bucketOf, error, maxError, output);
}

template <typename Policy>
template <typename Error>
void DescriptorMatcher<Policy>::matchInterFrame(const Features& first, const Features& second,
                                                const std::vector<char>& mask, Error error,
                                                int maxError, Matches& output) {
  OSTRIUM_FORCED_ASSERT(mask.size() >= second.size());
  unmasked_.clear();
  for (std::uint32_t i = 0; i < second.size(); ++i) {
    if (mask[i] == 1) unmasked_.push_back(i);
  }
  const std::span<const std::uint32_t> candidates(unmasked_);
  match(
      first, second, [&](const Feature<Policy>&) { return candidates; }, error, maxError, output);
}

template void LuminanceMatcher::matchMultiIndex(const Features&, const Features&,
                                                const hip::FeaturePolicyLuminance::IndexTable&,
                                                QueryReferenceError, int, Matches&);
template void LuminanceMatcher::matchInterFrame(const Features&, const Features&,
                                                const std::vector<char>&, QueryQueryError, int,
                                                Matches&);

}  // namespace zembrit::feature
