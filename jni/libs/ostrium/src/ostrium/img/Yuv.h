#pragma once

#include "ostrium/img/Image.h"

// A camera frame of w x h is a luma image and a chroma image of w x h / 2 bytes, which holds one
// pair for each 2 x 2 block: V then U in NV21, U then V in NV12. All use the BT.601 colours.

namespace zembrit::img {

// Full range, in 6-bit fixed point. An odd last column or row of the target is not written.
void convertNV21ToRGB(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);
void convertNV12ToRGB(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);
void convertNV21ToBGR(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);
void convertNV12ToBGR(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);
void convertNV21ToRGB565(const GreyImage& luma, const GreyImage& chroma, PairImage& target);
void convertNV12ToRGB565(const GreyImage& luma, const GreyImage& chroma, PairImage& target);

// In float. Chroma rows are taken to be w bytes apart, whatever the image's stride. An odd last
// column or row shares its neighbour's chroma. Video range has its luma between 16 and 235.
void convertNV21ToRGBVideoRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);
void convertNV12ToRGBVideoRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);
void convertNV21ToRGBFullRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);
void convertNV12ToRGBFullRange(const GreyImage& luma, const GreyImage& chroma, RgbImage& target);

// An odd last column or row contributes to luma only.
void convertRGBToNV21VideoRange(const RgbImage& source, GreyImage& luma, GreyImage& chroma);
void convertRGBToNV21FullRange(const RgbImage& source, GreyImage& luma, GreyImage& chroma);

/// Deals the pairs of each row out to two images of half the width.
void splitInterleaved(const GreyImage& source, GreyImage& first, GreyImage& second);

}  // namespace zembrit::img
