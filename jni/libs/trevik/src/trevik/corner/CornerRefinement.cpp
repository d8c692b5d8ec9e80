#include "trevik/corner/CornerRefinement.h"

namespace zembrit::corner {
namespace {

agast::OastDetector9_16 detectorFor(const img::GreyImage& image, int threshold) {
  return {image.width, image.height, image.stride, threshold};
}

void refine(const img::GreyImage& finerImage, const agast::OastDetector9_16& detector,
            Corner& corner) {
  constexpr agast::Point kShifts[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};  // The earlier wins a tie.
  const int x = 2 * static_cast<int>(corner.x);
  const int y = 2 * static_cast<int>(corner.y);
  int best = 0;
  for (int i = 0; i < 4; ++i) {
    const int score = detector.score(&finerImage(x + kShifts[i].x, y + kShifts[i].y));
    if (i == 0 || score > corner.score) {
      corner.score = score;
      best = i;
    }
  }
  corner.x += 0.5F * static_cast<float>(kShifts[best].x);
  corner.y += 0.5F * static_cast<float>(kShifts[best].y);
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
