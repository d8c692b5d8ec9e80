#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "trevik/feature/Correspondence.h"
#include "trevik/feature/TargetFingerprint.h"

namespace zembrit::feature {

/// Finds what `DescriptorMatcher::matchMultiIndex` would list as the first best match of each
/// query, without listing the others.
///
/// A target made from a picture has all its features in every bucket, so each query meets thousands
/// of them. For such buckets the descriptors are kept transposed, one bit for each feature, and the
/// errors against 128 features are summed at once.
class BestMatchFinder {
 public:
  static constexpr std::int32_t kNoMatch = -1;

  /// The fingerprint must outlive the finder and stay unchanged.
  explicit BestMatchFinder(const LuminanceFingerprint& fingerprint);

  /// Writes the reference index and the error of each query's match, or kNoMatch where no error is
  /// below `maxError`. Both ranges have the same length. Threads may share a finder.
  void find(std::span<const LuminanceFeature> queries, int maxError,
            std::span<LuminanceCorrespondence> matches) const;

  /// One bit for each feature of a block.
  typedef std::uint64_t Lanes __attribute__((vector_size(16)));

  /// For each sample and intensity bin, the features that call it rare.
  struct Block {
    Lanes rare[hip::kSampleCount][hip::kIntensityBinCount];
  };

 private:
  void searchBucket(const LuminanceFeature& query, LuminanceCorrespondence& match) const;

  const LuminanceFingerprint& fingerprint_;
  std::array<bool, hip::FeaturePolicyLuminance::IndexTable::kBucketCount> listsAllInOrder_{};
  std::vector<Block> blocks_;  // Empty when no bucket lists all features.
};

}  // namespace zembrit::feature
