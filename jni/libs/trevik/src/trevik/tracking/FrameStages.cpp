/*
 * Holds the stages that work on the frame alone, before any target is considered. `beginFrame`
 * hands the image to the pyramid, `buildPyramid` builds the flagged levels, `detectCorners` fills
 * their corner lists, and `extractFrameFeatures` describes those corners, so the stages must run
 * in this order. Corners stay in the coordinates of their level, while features leave in those of
 * the frame.
 */
#include <algorithm>
#include <span>

#include "trevik/corner/CornerOrientation.h"
#include "trevik/feature/hip/HipDescriptor.h"
#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {
namespace {

/// The pixels between a corner and the image's edge, which leave room for its descriptor.
constexpr int kCornerMargin = 12;
// A smaller margin would let a descriptor's patch reach past the image's edge.
static_assert(kCornerMargin >= feature::hip::kPatchRadius);

template <typename Item>
void scaleToFrame(std::span<Item> items, int scale) {
  for (Item& item : items) {
    item.x *= static_cast<float>(scale);
    item.y *= static_cast<float>(scale);
  }
}

}  // namespace

void TargetDetector::beginFrame(std::uint64_t timestamp, const img::GreyImage& frame,
                                img::GreyImage& gradientImage1, img::GreyImage& gradientImage2) {
  timestamp_ = timestamp;
  frame_ = frame.view();
  pyramid_.setSmoothing(latched_.imageSmoothing);
  pyramid_.beginFrame(frame_, gradientImage1, gradientImage2);
  // The flags wait for the first frame, as their number is that of the pyramid's levels. They are
  // then kept, so a later change of largeFrame does not move the work to another level.
  if (levelFlags_.empty()) {
    levelFlags_.resize(pyramid_.levels().size());
    levelFlags_[latched_.largeFrame ? 1 : 0] = {.corners = true, .features = true};
  }
}

void TargetDetector::buildPyramid() {
  for (unsigned i = 0; i < levelFlags_.size(); ++i) {
    const LevelFlags& flags = levelFlags_[i];
    if (flags.corners || flags.features || flags.buildOnly) {
      pyramid_.buildLevel(i, latched_.computeGradients, !latched_.largeFrame);
    }
  }
}

void TargetDetector::detectCorners(int cornerThreshold, int maxCorners,
                                   TargetDetectorOptionalData* optional) {
  // The corner detector skips a border of the region, which at the left and the top is allowed for.
  const int start = kCornerMargin - cornerDetector_.getBorder();
  cornerDetector_.setThreshold(cornerThreshold);

  for (unsigned i = 0; i < levelFlags_.size(); ++i) {
    if (!levelFlags_[i].corners) continue;
    auto& level = pyramid_.levels()[i];
    const img::GreyImage& image = *level.image;
    // If the border is 3, start is 9 and corners begin at 12. In an image 100 wide the extent is
    // then 79, which ends the region at 88, again 12 from the edge.
    level.corners =
        cornerDetector_.detectInRegion(image, start, start, image.width - start - kCornerMargin,
                                       image.height - start - kCornerMargin, maxCorners);
    pyramid_.refineCorners(i, cornerThreshold);
    // The orientation is taken after refinement, at the position the corner finally has.
    for (corner::Corner& corner : level.corners) {
      corner.orientation = corner::cornerOrientation(image, corner.x, corner.y);
    }
    if (optional && optional->keepCorners) {
      // Only the copy is scaled; feature extraction still needs the level's own coordinates.
      optional->corners = level.corners;
      scaleToFrame(std::span(optional->corners), level.scale);
    }
  }
}

void TargetDetector::extractFrameFeatures(unsigned maxFeaturesPerLevel, Features& features) {
  features.clear();
  for (unsigned i = 0; i < levelFlags_.size(); ++i) {
    if (!levelFlags_[i].features) continue;
    const auto& level = pyramid_.levels()[i];
    const auto offset = static_cast<unsigned>(features.size());
    const auto count = std::min(maxFeaturesPerLevel, static_cast<unsigned>(level.corners.size()));
    features.resize(offset + count);
    pyramid_.extractFeatures(i, count, features, offset);
    // Just the features added by this level are scaled, since those before the offset already have
    // been.
    scaleToFrame(std::span(features).subspan(offset), level.scale);
  }
}

}  // namespace zembrit::tracking
