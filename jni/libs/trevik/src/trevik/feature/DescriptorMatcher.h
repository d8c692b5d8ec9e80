#pragma once

#include <cstdint>
#include <vector>

#include "ostrium/thread/ThreadPoolUser.h"
#include "trevik/feature/Correspondence.h"
#include "trevik/feature/DescriptorMatchingError.h"

namespace zembrit::feature {

/// Pairs features by their descriptors. Both operations append every pair whose error is strictly
/// below `maxError` to `output`, by ascending query index, however many threads share the work.
/// A matcher serves one call at a time.
template <typename Policy>
class DescriptorMatcher : public thread::ThreadPoolUser {
 public:
  using Features = std::vector<Feature<Policy>>;
  using Matches = std::vector<Correspondence<Policy>>;

  explicit DescriptorMatcher(thread::ThreadPool* pool = nullptr, int numThreads = 1)
      : numThreads_(numThreads) {
    pool_ = pool;
  }

  /// At least 1.
  void setNumThreads(int numThreads) { numThreads_ = numThreads; }

  /// Compares each query with the references in the bucket of its bin index, in the bucket's order.
  /// Entries that name no reference are skipped, and so are queries without a bin.
  template <typename Error>
  void matchMultiIndex(const Features& query, const Features& reference,
                       const typename Policy::IndexTable& table, Error error, int maxError,
                       Matches& output);

  /// Compares each of `first` with each of `second` whose byte in `mask` is 1, in their order.
  template <typename Error>
  void matchInterFrame(const Features& first, const Features& second, const std::vector<char>& mask,
                       Error error, int maxError, Matches& output);

 private:
  /// `candidatesOf` gives the indices of the references that a query feature is compared with.
  template <typename Error, typename CandidatesOf>
  void match(const Features& query, const Features& reference, CandidatesOf candidatesOf,
             Error error, int maxError, Matches& output);

  int numThreads_;

  // Kept for their storage.
  std::vector<Matches> workerResults_;  // Of every chunk but the first.
  std::vector<std::uint32_t> unmasked_;
};

using LuminanceMatcher = DescriptorMatcher<hip::FeaturePolicyLuminance>;
using QueryReferenceError = DescriptorMatchingErrorQueryReference<hip::FeaturePolicyLuminance>;
using QueryQueryError = DescriptorMatchingErrorQueryQuery<hip::FeaturePolicyLuminance>;

}  // namespace zembrit::feature
