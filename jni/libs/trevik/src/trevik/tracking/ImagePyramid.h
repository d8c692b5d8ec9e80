#pragma once

#include <vector>

#include "ostrium/thread/ThreadPoolUser.h"
#include "trevik/corner/Corner.h"
#include "trevik/feature/Feature.h"
#include "trevik/feature/hip/RotatedPatternTable.h"
#include "trevik/tracking/LevelImage.h"

namespace zembrit::tracking {

/// A camera frame at full, half and lower resolutions, with the corners found on each. The images
/// are reused from frame to frame. One thread drives it; level indices are not checked.
template <typename Policy>
class ImagePyramid : public thread::ThreadPoolUser {
 public:
  struct Level {
    LevelImage image;
    LevelImage gradientMagnitude;
    LevelImage gradientOrientation;
    bool built = false;  ///< `image` is of the current frame. Never set on level 0.
    int scale = 1;       ///< From this level's pixels to those of level 0.
    img::GreyImage smoothingBuffer;
    std::vector<corner::Corner> corners;  ///< Filled by the pyramid's owner.
  };

  using Features = std::vector<feature::Feature<Policy>>;
  static constexpr unsigned kLevelCount = 3;

  /// `patternTableSlot` is where the owner keeps a pointer to its current table.
  ImagePyramid(thread::ThreadPool* pool, int numThreads,
               const feature::hip::RotatedPatternTable* const* patternTableSlot);

  void setNumThreads(int numThreads) { numThreads_ = numThreads; }

  /// Whether each level above 0 is smoothed after halving. Off at first.
  void setSmoothing(bool smoothing) { smoothing_ = smoothing; }
  bool smoothing() const { return smoothing_; }

  std::vector<Level>& levels() { return levels_; }
  const std::vector<Level>& levels() const { return levels_; }

  /// Borrows three images as level 0, and forgets all levels and corners of the previous frame.
  void beginFrame(img::GreyImage& frame, img::GreyImage& gradientMagnitude,
                  img::GreyImage& gradientOrientation);

  /// Builds a level and those below it, unless they are built. Level 0 gets gradients only when
  /// both flags are set.
  void buildLevel(unsigned level, bool computeGradients, bool gradientsOnLevelZero);

  /// Each thread takes its rows as a whole image, so the result depends on their number at the
  /// seams.
  void computeGradientImages(const img::GreyImage& source, img::GreyImage& magnitude,
                             img::GreyImage& orientation) const;

  /// Moves and rescores a level's corners by the level below, keeping their order. Does nothing to
  /// level 0.
  void refineCorners(unsigned level, int threshold);

  /// Describes the level's first `maxCount` corners, or all that it has, into blank features from
  /// `features[offset]` on. Positions stay in the level's pixels.
  void extractFeatures(unsigned level, unsigned maxCount, Features& features,
                       unsigned offset) const;

  /// Describes each corner k from `first` up to `last` into `features[offset + k]`.
  void extractFeatureRange(unsigned level, unsigned first, unsigned last, Features& features,
                           unsigned offset) const;

 private:
  int shareCount() const { return pool_ && numThreads_ > 1 ? numThreads_ : 1; }
  void computeLevelGradients(Level& level) const;

  std::vector<Level> levels_;
  int numThreads_;
  const feature::hip::RotatedPatternTable* const* patternTableSlot_;
  bool smoothing_ = false;
};

extern template class ImagePyramid<feature::hip::FeaturePolicyLuminance>;
using LuminancePyramid = ImagePyramid<feature::hip::FeaturePolicyLuminance>;

}  // namespace zembrit::tracking
