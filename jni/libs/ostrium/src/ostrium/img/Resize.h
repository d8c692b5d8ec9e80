#pragma once

#include "ostrium/img/Image.h"
#include "ostrium/img/InterpolatorBilinear.h"

// For pixels of one to four bytes, each of which is a channel: unpack RGB565 first.

namespace zembrit::img {

/// Target pixel (c, r) samples the source at (c, r) times source size over target size. So halving
/// picks every second pixel, and enlarging repeats the last column and row. Throws when `target` is
/// `source`, and when there are pixels to make out of an empty source.
template <typename Interpolator = InterpolatorBilinear, typename T>
void resample(const Image<T>& source, int width, int height, Image<T>& target);

/// Resamples, with `antialias` after the blur that the scale calls for. That blur fades out only at
/// about 1.3 times the source's size.
template <typename Interpolator = InterpolatorBilinear, typename T>
void resize(const Image<T>& source, int width, int height, Image<T>& target, bool antialias);

/// Resizes with antialiasing so that neither side exceeds `maxSize`. It never enlarges.
GreyImage shrinkToFit(const GreyImage& source, int maxSize);

}  // namespace zembrit::img
