#pragma once

#include <Eigen/Core>

#include "ostrium/img/Image.h"
#include "ostrium/img/InterpolatorBilinear.h"

// Projective warps into a target of width x height, another image than the source. H maps source
// points to target points. A target pixel whose source point lies outside [1, size - 2) on either
// axis, or is not finite, keeps what it held.

namespace zembrit::img {

template <typename Interpolator = InterpolatorBilinear, typename Real, typename T>
void projectiveTransformationChecked(const Image<T>& source, int width, int height,
                                     const Eigen::Matrix3<Real>& H, Image<T>& target);

template <typename Interpolator = InterpolatorBilinear, typename Real>
void projectiveTransformationChecked_RGB565ToRGB565(const PairImage& source, int width, int height,
                                                    const Eigen::Matrix3<Real>& H,
                                                    PairImage& target);

template <typename Interpolator = InterpolatorBilinear, typename Real>
void projectiveTransformationChecked_RGB565ToRGBA(const PairImage& source, int width, int height,
                                                  const Eigen::Matrix3<Real>& H, RgbaImage& target);

template <typename Interpolator = InterpolatorBilinear, typename Real>
void projectiveTransformationChecked_RGBAToRGB565(const RgbaImage& source, int width, int height,
                                                  const Eigen::Matrix3<Real>& H, PairImage& target);

}  // namespace zembrit::img
