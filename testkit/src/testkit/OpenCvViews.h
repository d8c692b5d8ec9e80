#pragma once

#include <opencv2/core.hpp>

#include "ostrium/img/Image.h"

// For programs that link `opencv`.

namespace testkit {

/// The same pixels as a matrix of bytes, without a copy.
template <typename T>
cv::Mat asMat(const zembrit::img::Image<T>& image) {
  return cv::Mat(image.height, image.width, CV_8UC(sizeof(T)), image.data, image.stride);
}

/// The largest difference of any byte.
template <typename T>
double largestDifference(const zembrit::img::Image<T>& image, const cv::Mat& expected) {
  return cv::norm(asMat(image), expected, cv::NORM_INF);
}

}  // namespace testkit
