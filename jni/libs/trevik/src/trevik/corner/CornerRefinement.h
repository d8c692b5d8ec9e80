#pragma once

#include <memory>

#include "agast/RingDetector.h"
#include "ostrium/img/Image.h"
#include "trevik/corner/Corner.h"

// Every pixel that is scored here must lie at least 3 pixels inside its image.
namespace zembrit::corner {

/// Moves each corner by half a pixel or none, to the best of the four pixels that it covers in the
/// image of twice its resolution. The corner takes that pixel's score, even when it is lower.
void refineCornersFromFinerLevel(const img::GreyImage& finerImage, int threshold, Corner* first,
                                 Corner* last);

/// The largest threshold at which the pixel passes the 9-16 test, but no less than `threshold`.
int oastScoreAt(const img::GreyImage& image, int x, int y, int threshold);

/// The same, without a detector.
int oastScoreAtStandalone(const img::GreyImage& image, int x, int y, int threshold);

/// The same, with one detector for many pixels. It must have been made for the image's stride.
using OastDetectorHandle = std::unique_ptr<agast::OastDetector9_16>;
OastDetectorHandle makeOastDetector(int width, int height, int stride, int threshold);
int oastScoreWithDetector(const OastDetectorHandle& detector, const img::GreyImage& image, int x,
                          int y);

}  // namespace zembrit::corner
