#pragma once

#include <vector>

#include "trevik/feature/hip/SamplePatterns.h"

namespace zembrit::feature::hip {

/// The sampling patterns, turned in advance to evenly spaced orientations. Threads may share it.
class RotatedPatternTable {
 public:
  RotatedPatternTable() = default;
  explicit RotatedPatternTable(int bins) { init(static_cast<unsigned>(bins)); }

  void init(unsigned bins);

  bool ready() const { return ready_; }
  int binCount() const { return binCount_; }

  /// The bin nearest to an orientation of 0 to 2 pi. The last half bin goes to the last bin, not
  /// round to bin 0: stored fingerprints were made that way.
  int binOf(float orientation) const;

  const LumaPattern& lumaOffsets(int bin) const { return lumaOffsets_[bin]; }
  const ChromaPattern& chromaOffsets(int bin) const { return chromaOffsets_[bin]; }
  const ProbePattern& probeOffsets(int bin) const { return probeOffsets_[bin]; }

 private:
  bool ready_ = false;
  int binCount_ = 0;
  float degreesPerBin_ = 0;
  std::vector<LumaPattern> lumaOffsets_;
  std::vector<ChromaPattern> chromaOffsets_;
  std::vector<ProbePattern> probeOffsets_;
};

}  // namespace zembrit::feature::hip
