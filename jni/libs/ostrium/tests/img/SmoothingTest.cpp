/*
 * Compares the integer smoothing filters with a reference built from OpenCV's sums, byte for byte.
 * Each filter is a horizontal and a vertical pass with symmetric weights, followed by a right
 * shift that divides by their total. The same sizes run with and without a thread pool, so
 * splitting the work must not change a single pixel.
 */
#include <gmock/gmock.h>
#include <opencv2/imgproc.hpp>

#include "ostrium/img/Smoothing.h"
#include "ostrium/thread/ThreadPool.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"

namespace zembrit::tracking::util {
namespace {

using img::GreyImage;
using namespace testkit;

/// Exact sums from OpenCV, truncated after each pass.
cv::Mat smoothedByOpenCv(const GreyImage& source, const std::vector<float>& weights, int shift) {
  cv::Mat result = asMat(source).clone();
  // The row kernel comes first and the column kernel then works on truncated bytes. Swapping them
  // could change the result, since each pass drops its fractions.
  for (const cv::Mat& kernel : {cv::Mat(cv::Mat(weights).t()), cv::Mat(weights)}) {
    cv::Mat_<float> sums;
    cv::filter2D(result, sums, CV_32F, kernel, {-1, -1}, 0, cv::BORDER_REPLICATE);
    // Writing through data as one run of bytes relies on the clone having no gaps between its
    // rows.
    std::transform(sums.begin(), sums.end(), result.data,
                   [&](float sum) { return static_cast<int>(sum) >> shift; });
  }
  return result;
}

TEST(Smoothing, SpreadsAPeakAlongTheAxisOfItsPass) {
  GreyImage result;
  // The outer weight comes before the centre, and the shift last: 3 + 10 + 3 = 16 = 2^4, so a peak
  // of 16 shows the weights themselves.
  smoothImageX(imageOf(3, 1, {0, 16, 0}), result, 3, 10, 4, nullptr);
  EXPECT_THAT(bytesOf(result), testing::ElementsAre(3, 10, 3));
  smoothImageY(imageOf(1, 5, {0, 0, 16, 0, 0}), result, 1, 4, 6, 4, nullptr);
  EXPECT_THAT(bytesOf(result), testing::ElementsAre(1, 4, 6, 4, 1));
}

TEST(Smoothing, IsExactAtEverySizeWithAndWithoutAPool) {
  const GreyImage photo = loadGreyPhoto("astronaut.jpg");
  thread::ThreadPool workers(3, "Smoothing");
  for (const auto& [width, height] :
       {std::pair{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 10}, {511, 503}}) {
    const GreyImage source(photo.data, width, height, photo.stride);
    for (thread::ThreadPool* pool : {static_cast<thread::ThreadPool*>(nullptr), &workers}) {
      SCOPED_TRACE(testing::Message() << width << " x " << height << (pool ? ", pooled" : ""));
      GreyImage scratch, result;
      smoothImage(source, scratch, result, 1, 4, 6, 4, pool);
      EXPECT_EQ(largestDifference(result, smoothedByOpenCv(source, {1, 4, 6, 4, 1}, 4)), 0);
      smoothImage(source, scratch, result, 200, 624, 10, pool);
      EXPECT_EQ(largestDifference(result, smoothedByOpenCv(source, {200, 624, 200}, 10)), 0);

      img::copyImage(source, result);
      // The view shares the memory of result, so smoothing it onto itself leaves the outcome in
      // result. The scratch image has to be a separate one.
      GreyImage inPlace = result.view();
      smoothImage(inPlace, scratch, inPlace, 3, 10, 4, pool);
      EXPECT_EQ(largestDifference(result, smoothedByOpenCv(source, {3, 10, 3}, 4)), 0);
    }
  }
}

}  // namespace
}  // namespace zembrit::tracking::util
