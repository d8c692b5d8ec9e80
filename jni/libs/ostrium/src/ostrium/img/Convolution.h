#pragma once

#include <vector>

#include "ostrium/img/Image.h"

// Separable convolution, for pixels of one to four byte channels. Beyond the image its edge pixels
// are repeated. Grey images are computed in 10-bit fixed point and truncated, on which stored
// fingerprints depend; the others in float and rounded, so that opaque stays opaque.

namespace zembrit::img {

/// An odd number of taps; the middle one belongs to the pixel itself.
using GaussianKernel = std::vector<float>;

/// Reaches ceil(sigma * radiusFactor) taps, at least one, to each side, and sums to 1. A sigma next
/// to 0, or NaN, gives the single tap 1; an infinite one three taps of 0.
GaussianKernel makeGaussianKernel(float sigma, float radiusFactor);

/// The target, another image than the source, takes the source's size, but only the region is
/// written. A negative `width` or `height` reaches to the image's edge.
template <typename T>
void convolveX(const Image<T>& source, Image<T>& target, const GaussianKernel& kernel, int x = 0,
               int y = 0, int width = -1, int height = -1);

template <typename T>
void convolveY(const Image<T>& source, Image<T>& target, const GaussianKernel& kernel, int x = 0,
               int y = 0, int width = -1, int height = -1);

/// Both passes; a copy for a sigma below 0.01. `target` may be `source`.
template <typename T>
void gaussianBlur(const Image<T>& source, Image<T>& target, float sigma, float radiusFactor);

}  // namespace zembrit::img
