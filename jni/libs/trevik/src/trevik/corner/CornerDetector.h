#pragma once

#include <vector>

#include "ostrium/img/Image.h"
#include "ostrium/thread/ThreadPoolUser.h"
#include "trevik/corner/Corner.h"

namespace zembrit::corner {

/// Finds corners in a grey image. It holds only settings, which must not change during a detection.
class CornerDetector : public thread::ThreadPoolUser {
 public:
  CornerDetector() = default;
  CornerDetector(int threshold, int numCores, bool sortByScore)
      : threshold_(threshold), numCores_(numCores), sortByScore_(sortByScore) {}

  /// The pixels at each edge of a region that cannot be tested.
  virtual int getBorder() const = 0;

  /// `detectInRegion` on the whole image.
  virtual std::vector<Corner> detect(const img::GreyImage& image, int maxCorners) const = 0;

  /// The corners of a region inside the image, in the image's coordinates: the `maxCorners` of
  /// highest score, or all when that is not positive. Unsorted corners, and equal scores, are in
  /// row order.
  virtual std::vector<Corner> detectInRegion(const img::GreyImage& image, int x, int y, int width,
                                             int height, int maxCorners) const = 0;

  /// In grey levels.
  void setThreshold(int threshold) { threshold_ = threshold; }
  int getThreshold() const { return threshold_; }

  /// The number of strips that share the work when there is a pool. Each suppresses its own
  /// non-maxima, so the result depends on it at the seams.
  void setNumCores(int numCores) { numCores_ = numCores; }
  int getNumCores() const { return numCores_; }

  /// Highest first.
  void setSortByScore(bool sortByScore) { sortByScore_ = sortByScore; }
  bool getSortByScore() const { return sortByScore_; }

 protected:
  int threshold_ = 20;
  int numCores_ = 1;
  bool sortByScore_ = false;
};

}  // namespace zembrit::corner
