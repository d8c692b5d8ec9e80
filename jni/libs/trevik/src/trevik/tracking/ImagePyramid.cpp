/*
 * Halves a camera frame into coarser levels and describes the corners found on them. A frame
 * starts with beginFrame, then buildLevel makes the levels that are asked for, and only then can
 * corners be refined or features extracted, since both read the level images. The heavy steps are
 * split into shares for the thread pool, where each share has its own range of rows, corners or
 * features and so needs no lock. The built flags tie the reused images to the current frame.
 */
#include "trevik/tracking/ImagePyramid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ostrium/img/Smoothing.h"
#include "ostrium/thread/FanOut.h"
#include "trevik/corner/CornerRefinement.h"
#include "trevik/feature/hip/HipDescriptor.h"
#include "trevik/tracking/Gradients.h"

namespace zembrit::tracking {
namespace {

// The kernel [3, 10, 3] / 16.
constexpr int kSmoothingSide = 3;
constexpr int kSmoothingCentre = 10;
// Two to this power must equal the kernel's sum, 3 + 10 + 3 = 16, or smoothing would change the
// brightness.
constexpr int kSmoothingShift = 4;

/// A difference needs two rows.
constexpr int kMinRowsPerShare = 2;

/// Of two neighbouring pixels. As one word they need no shuffling in a vector register.
std::uint16_t pairSum(const unsigned char* pixels) {
  // Copying the bytes avoids a misaligned read. The byte order does not matter, because both
  // halves are added: 200 and 100 give 300 either way.
  std::uint16_t pair;
  std::memcpy(&pair, pixels, sizeof pair);
  return static_cast<std::uint16_t>((pair & 0xFF) + (pair >> 8));
}

// The qualifiers promise that the target row overlaps neither source row.
void halveRow(const unsigned char* __restrict upper, const unsigned char* __restrict lower,
              unsigned char* __restrict target, std::ptrdiff_t width) {
  for (std::ptrdiff_t x = 0; x < width; ++x) {
    // Four pixels sum to at most 4 * 255 = 1020, which fits 16 bits. Pixels 10, 11, 12 and 14 sum
    // to 47, and the shift makes that 11.
    const auto sum = static_cast<std::uint16_t>(pairSum(upper + 2 * x) + pairSum(lower + 2 * x));
    target[x] = static_cast<unsigned char>(sum >> 2);
  }
}

/// Truncated means of 2 x 2 pixels. An odd last row or column is dropped.
void halve(const img::GreyImage& source, img::GreyImage& target) {
  // Rounding down keeps row 2 * y + 1 inside the source: 481 rows give 240, and the last pair is
  // rows 478 and 479.
  target.resize(source.width / 2, source.height / 2);
  for (int y = 0; y < target.height; ++y) {
    halveRow(source.row(2 * y), source.row(2 * y + 1), target.row(y), target.width);
  }
}

}  // namespace

template <typename Policy>
ImagePyramid<Policy>::ImagePyramid(thread::ThreadPool* pool, int numThreads,
                                   const feature::hip::RotatedPatternTable* const* patternTableSlot)
    : levels_(kLevelCount), numThreads_(numThreads), patternTableSlot_(patternTableSlot) {
  // The pool pointer is a member of the base class, so the initializer list cannot set it.
  pool_ = pool;
}

template <typename Policy>
void ImagePyramid<Policy>::beginFrame(img::GreyImage& frame, img::GreyImage& gradientMagnitude,
                                      img::GreyImage& gradientOrientation) {
  Level& base = levels_.front();
  base.image.borrow(frame);
  base.gradientMagnitude.borrow(gradientMagnitude);
  base.gradientOrientation.borrow(gradientOrientation);
  base.scale = 1;
  // The images of the upper levels stay allocated, and the cleared flag makes buildLevel fill them
  // again. Corners must therefore be added after this call.
  for (Level& level : levels_) {
    level.built = false;
    level.corners.clear();
  }
}

template <typename Policy>
void ImagePyramid<Policy>::buildLevel(unsigned level, bool computeGradients,
                                      bool gradientsOnLevelZero) {
  Level& target = levels_[level];
  // Level 0 is not marked as built, so its gradients are computed anew on each call that has both
  // flags set.
  if (level == 0 && computeGradients && gradientsOnLevelZero) computeLevelGradients(target);
  // A level that is already built is left as it is, even if it was built without gradients and
  // this call asks for them.
  if (level == 0 || target.built) return;

  const Level& finer = levels_[level - 1];
  // Building level 2 first builds level 1, which calls down to level 0 and so gives it the chance
  // to compute its gradients.
  if (!finer.built) buildLevel(level - 1, computeGradients, gradientsOnLevelZero);

  img::GreyImage& image = target.image.ensure();
  // The gradient images exist from here on even when no gradients are computed. Their contents are
  // then not of this frame.
  target.gradientMagnitude.ensure();
  target.gradientOrientation.ensure();
  halve(*finer.image, image);
  // Smoothing works in place and comes before the gradients, which are thus taken from the
  // smoothed image. The next level is halved from it too.
  if (smoothing_) {
    util::smoothImage(image, target.smoothingBuffer, image, kSmoothingSide, kSmoothingCentre,
                      kSmoothingShift, shareCount() > 1 ? pool_ : nullptr);
  }
  if (computeGradients) computeLevelGradients(target);
  target.built = true;
  // Levels 0, 1 and 2 get the scales 1, 2 and 4.
  target.scale = 2 * finer.scale;
}

template <typename Policy>
void ImagePyramid<Policy>::computeLevelGradients(Level& level) const {
  computeGradientImages(*level.image, level.gradientMagnitude.ensure(),
                        level.gradientOrientation.ensure());
}

template <typename Policy>
void ImagePyramid<Policy>::computeGradientImages(const img::GreyImage& source,
                                                 img::GreyImage& magnitude,
                                                 img::GreyImage& orientation) const {
  // Both targets get their size before the work is split, because the shares write to rows of the
  // same two images.
  magnitude.resize(source.width, source.height);
  orientation.resize(source.width, source.height);
  // Seven rows on four threads would leave 7 / 4 = 1 row per share, so a single share takes them
  // all. Eight rows give 2 and are split in four.
  const int shares = source.height / shareCount() < kMinRowsPerShare ? 1 : shareCount();
  thread::fanOut(pool_, shares, [&](int share) {
    const auto rows = thread::rangeOfShare(share, shares, source.height);
    const auto rowsOf = [&](const img::GreyImage& image) {
      return image.view(0, rows.begin, image.width, rows.end - rows.begin);
    };
    img::GreyImage magnitudeRows = rowsOf(magnitude);
    img::GreyImage orientationRows = rowsOf(orientation);
    computeGradientMagnitudeOrientation(rowsOf(source), magnitudeRows, orientationRows);
  });
}

template <typename Policy>
void ImagePyramid<Policy>::refineCorners(unsigned level, int threshold) {
  // Level 0 has no finer level to refine against, and level - 1 would wrap around.
  if (level == 0) return;
  std::vector<corner::Corner>& corners = levels_[level].corners;
  thread::fanOut(pool_, shareCount(), [&](int share) {
    const auto range = thread::rangeOfShare(share, shareCount(), static_cast<int>(corners.size()));
    // With fewer corners than shares, some shares have nothing to do.
    if (range.begin == range.end) return;
    corner::refineCornersFromFinerLevel(*levels_[level - 1].image, threshold,
                                        corners.data() + range.begin, corners.data() + range.end);
  });
}

template <typename Policy>
void ImagePyramid<Policy>::extractFeatures(unsigned level, unsigned maxCount, Features& features,
                                           unsigned offset) const {
  // The caller must have sized `features` to hold at least `offset` plus this count, as the shares
  // write by index without a check.
  const auto count =
      static_cast<int>(std::min<std::size_t>(levels_[level].corners.size(), maxCount));
  thread::fanOut(pool_, shareCount(), [&](int share) {
    const auto range = thread::rangeOfShare(share, shareCount(), count);
    extractFeatureRange(level, range.begin, range.end, features, offset);
  });
}

template <typename Policy>
void ImagePyramid<Policy>::extractFeatureRange(unsigned level, unsigned first, unsigned last,
                                               Features& features, unsigned offset) const {
  for (unsigned k = first; k < last; ++k) {
    const img::GreyImage& image = *levels_[level].image;
    // The table is looked up through the owner's slot at each corner, so the owner must not
    // replace it while features are extracted.
    const feature::hip::RotatedPatternTable* table = *patternTableSlot_;
    const corner::Corner& corner = levels_[level].corners[k];
    feature::Feature<Policy>& described = features[offset + k];

    float mean = 0;
    // This call also yields the mean luminance, which the bin index below needs, so the two cannot
    // change places.
    feature::hip::extractLuminanceDescriptor(image, corner.x, corner.y, corner.orientation, table,
                                             described.binMasks, &mean);
    described.x = corner.x;
    described.y = corner.y;
    described.orientation = corner.orientation;
    described.level = static_cast<std::int32_t>(level);
    described.binIndex =
        feature::hip::computeBinIndex(image, corner.x, corner.y, corner.orientation, *table, mean);
  }
}

// The member definitions are in this source file, so another policy would need its own
// instantiation here.
template class ImagePyramid<feature::hip::FeaturePolicyLuminance>;

}  // namespace zembrit::tracking
