#pragma once

#include "ostrium/img/Image.h"

// For grey and RGB images. The target, another image than the source, takes the source's size. It
// is black where the source point lies outside [1, size - 2) on either axis.

namespace zembrit::img {

template <typename T>
void scaleAboutCenter(const Image<T>& source, Image<T>& target, float scale);

/// A positive angle, in radians, turns the content clockwise as displayed.
template <typename T>
void rotateAndScaleAboutCenter(const Image<T>& source, Image<T>& target, float scale, float angle);

}  // namespace zembrit::img
