#include "trevik/feature/io/Comparison.h"

#include <iostream>
#include <sstream>

namespace zembrit::feature::io {
namespace {

// Writes the line in one piece and returns the comparison's result.
template <typename... Pieces>
bool mismatch(const Pieces&... pieces) {
  std::ostringstream line;
  (line << ... << pieces) << '\n';
  std::cout << line.str();
  return false;
}

bool compareFeatures(const LuminanceFeature& a, const LuminanceFeature& b) {
  if (a.level != b.level) return mismatch("[feature] bin index mismatch");
  if (a.orientation != b.orientation) return mismatch("[feature] orientation mismatch");
  if (a.x != b.x || a.y != b.y) {
    return mismatch("[feature] x/y mismatch [(", a.x, ", ", a.y, ") vs. (", b.x, ", ", b.y, ")]");
  }
  return true;
}

bool compareIndexTables(const LuminanceFingerprint& a, const LuminanceFingerprint& b) {
  for (std::size_t bin = 0; bin < a.indexTable.buckets.size(); ++bin) {
    const auto& first = a.indexTable.buckets[bin];
    const auto& second = b.indexTable.buckets[bin];
    if (first.size() != second.size()) {
      return mismatch("index table size mismatch (b=", bin, "): i0.size()=", first.size(),
                      ", i1.size()=", second.size());
    }
    if (first != second) return mismatch("[itable] content mismatch (b=", bin, ")");
  }
  return true;
}

}  // namespace

bool compareFingerprints(const LuminanceFingerprint& a, const LuminanceFingerprint& b) {
  if (a.imageWidth != b.imageWidth || a.imageHeight != b.imageHeight) {
    return mismatch("image width/height mismatch");
  }
  if (a.targetWidth != b.targetWidth || a.targetHeight != b.targetHeight) {
    return mismatch("target width/height mismatch");
  }
  if (a.extendedViewpoint != b.extendedViewpoint) {
    return mismatch("extended viewpoint status mismatch");
  }
  if (a.features.size() != b.features.size()) {
    return mismatch("features size mismatch: ", a.features.size(), " <-> ", b.features.size());
  }
  return std::equal(a.features.begin(), a.features.end(), b.features.begin(), compareFeatures) &&
         compareIndexTables(a, b);
}

}  // namespace zembrit::feature::io
