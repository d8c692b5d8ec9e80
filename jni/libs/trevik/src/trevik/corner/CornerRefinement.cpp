/*
 * Scores single pixels with the 9-16 ring test, and uses those scores to place corners more
 * finely. Refinement looks up the 2 by 2 cell that a corner's pixel covers in the finer image and
 * overwrites the corner in place, with one detector for the whole range.
 */
#include "trevik/corner/CornerRefinement.h"

#include <algorithm>

namespace zembrit::corner {
namespace {

agast::OastDetector9_16 detectorFor(const img::GreyImage& image, int threshold) {
  return {image.width, image.height, image.stride, threshold};
}

// Expects whole-number coordinates: the casts would drop a half that the shift is then added to.
void refine(const img::GreyImage& finerImage, const agast::OastDetector9_16& detector,
            Corner& corner) {
  const auto scores = detector.scoreCell(
      &finerImage(2 * static_cast<int>(corner.x), 2 * static_cast<int>(corner.y)));
  // The first of equals.
  const auto best = std::max_element(scores.begin(), scores.end()) - scores.begin();
  corner.score = scores[best];
  // Odd indices are the right column, and 2 and 3 the lower row: index 3 turns (10, 7) into (10.5,
  // 7.5).
  corner.x += best % 2 == 1 ? 0.5F : 0;
  corner.y += best >= 2 ? 0.5F : 0;
}

}  // namespace

void refineCornersFromFinerLevel(const img::GreyImage& finerImage, int threshold, Corner* first,
                                 Corner* last) {
  const auto detector = detectorFor(finerImage, threshold);
  for (Corner* corner = first; corner != last; ++corner) refine(finerImage, detector, *corner);
}

int oastScoreAt(const img::GreyImage& image, int x, int y, int threshold) {
  return detectorFor(image, threshold).score(&image(x, y));
}

int oastScoreAtStandalone(const img::GreyImage& image, int x, int y, int threshold) {
  return agast::oastScore9_16(image.data, image.stride, {x, y}, threshold);
}

OastDetectorHandle makeOastDetector(int width, int height, int stride, int threshold) {
  return std::make_unique<agast::OastDetector9_16>(width, height, stride, threshold);
}

int oastScoreWithDetector(const OastDetectorHandle& detector, const img::GreyImage& image, int x,
                          int y) {
  return detector->score(&image(x, y));
}

}  // namespace zembrit::corner
