/*
 * Holds the two ring detectors to OpenCV's AGAST as the reference for positions, scores, order and
 * suppression. A shared helper runs both over the same view and compares the raw candidates before
 * the maxima, so a mismatch shows at the stage where it arises. The typed tests feed that helper
 * photos, noise and awkward widths for either ring, or check border, threshold and cell rules
 * directly. The last two tests use small hand-made input with exact expected scores and survivors,
 * without the reference.
 */
#include <gmock/gmock.h>
#include <opencv2/features2d.hpp>

#include <random>

#include "agast/RingDetector.h"
#include "testkit/Images.h"
#include "testkit/OpenCvViews.h"

namespace agast {

// gtest finds this by argument-dependent lookup, so it has to stay in Corner's namespace and
// outside the unnamed one below.
void PrintTo(const Corner& corner, std::ostream* out) {
  *out << "(" << corner.x << ", " << corner.y << ": " << corner.score << ")";
}

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Corners = std::vector<Corner>;

// The fixed seed gives the same image on every run. A mask of 3 keeps the low two bits, so the
// greys run from 0 to 3 and neighbours often tie.
cv::Mat noise(int width, int height, unsigned mask = 255) {
  std::mt19937 random(1);
  cv::Mat_<unsigned char> image(height, width);
  for (unsigned char& pixel : image) pixel = random() & mask;
  return image;
}

template <typename Detector>
Detector detectorFor(const cv::Mat& view, int threshold) {
  return Detector(view.cols, view.rows, static_cast<int>(view.step), threshold);
}

Corners openCvCorners(const cv::Mat& view, int threshold, bool suppress, int border) {
  std::vector<cv::KeyPoint> points;
  cv::AGAST(
      view, points, threshold, suppress,
      border == 1 ? cv::AgastFeatureDetector::AGAST_5_8 : cv::AgastFeatureDetector::OAST_9_16);
  Corners corners;
  for (const cv::KeyPoint& point : points) {
    corners.push_back({int(point.pt.x), int(point.pt.y), int(point.response)});
  }
  return corners;
}

// A failed ASSERT leaves only this function, so a caller's loop goes on with its next view; the
// trace tells which one failed.
template <typename Detector>
void expectSameAsOpenCv(const cv::Mat& view, int threshold) {
  SCOPED_TRACE(testing::Message() << view.size() << " at threshold " << threshold);
  auto detector = detectorFor<Detector>(view, threshold);
  const Corners candidates = openCvCorners(view, threshold, false, detector.borderWidth());

  detector.detect(view.data);
  for (Corner& corner : detector.candidates()) {
    ASSERT_EQ(corner.score, -1);
    // Written through the reference into the detector's own list, so that the comparison below
    // covers positions from detect() and values from score() together.
    corner.score = detector.score(view.ptr(corner.y, corner.x));
  }
  ASSERT_EQ(detector.candidates(), candidates);

  // The list is still full from above, so this call must start it afresh or every corner would
  // appear twice.
  detector.detectAndScore(view.data);
  ASSERT_EQ(detector.candidates(), candidates);
  detector.suppressNonMaxima();
  ASSERT_EQ(detector.maxima(), openCvCorners(view, threshold, true, detector.borderWidth()));
}

template <typename Detector>
class Engine : public testing::Test {};
using Engines = testing::Types<OastDetector9_16, AgastDetector5_8>;
TYPED_TEST_SUITE(Engine, Engines);

TYPED_TEST(Engine, EqualsOpenCvOnStridedViewsOfPhotos) {
  for (const char* name : {"camera.jpg", "coffee.jpg"}) {
    const auto photo = testkit::loadGreyPhoto(name);
    // The crop keeps the photo's step, so its rows lie more than 333 bytes apart and stepping by
    // the width would go wrong.
    const cv::Mat view = testkit::asMat(photo)(cv::Rect(5, 7, 333, 301));
    for (const int threshold : {0, 5, 20, 60}) expectSameAsOpenCv<TypeParam>(view, threshold);
  }
}

TYPED_TEST(Engine, EqualsOpenCvAtEveryThreshold) {
  const cv::Mat grey = noise(64, 48);
  const cv::Mat blackAndWhite = grey > 127;  // Saturates every sum, and ties every score.
  for (int threshold = 0; threshold <= 255; ++threshold) {
    expectSameAsOpenCv<TypeParam>(grey, threshold);
    expectSameAsOpenCv<TypeParam>(blackAndWhite, threshold);
  }
}

TYPED_TEST(Engine, EqualsOpenCvAtEveryWidthAroundTheBlockSize) {
  // Width 7 leaves the ring of radius 3 a single column of centres, 7 - 2 * 3 = 1.
  for (int width = 7; width <= 56; ++width) expectSameAsOpenCv<TypeParam>(noise(width, 20, 3), 0);
}

TYPED_TEST(Engine, ReadsNothingOfAViewThatIsAllBorder) {
  const int border = TypeParam::kBorderWidth;
  for (const Point size : {Point{2 * border, 40}, Point{40, 2 * border}, Point{-5, -5}}) {
    TypeParam detector(size.x, size.y, 64, 20);
    // A leftover corner, which detect() must drop even though it has nothing to scan. The null
    // view makes a stray read crash.
    detector.candidates().push_back({1, 1});
    detector.detect(nullptr);
    detector.suppressNonMaxima();
    EXPECT_THAT(detector.candidates(), IsEmpty());
    EXPECT_THAT(detector.maxima(), IsEmpty());
  }
}

TYPED_TEST(Engine, TakesThresholdsOutsideTheGreyRangeAsIntegers) {
  const cv::Mat flat(10, 40, CV_8U, cv::Scalar(90));
  const int border = TypeParam::kBorderWidth;
  // On a flat image each difference is 0, which exceeds -1, so all pixels inside the border count:
  // 4 * 34 = 136 for radius 3, 8 * 38 = 304 for radius 1.
  auto lenient = detectorFor<TypeParam>(flat, -1);
  lenient.detect(flat.data);
  EXPECT_EQ(std::ssize(lenient.candidates()), (10 - 2 * border) * (40 - 2 * border));

  const cv::Mat busy = noise(40, 40);
  // Greys differ by at most 255, so nothing exceeds 276. Cut down to a byte it would become 20 and
  // let corners through.
  auto strict = detectorFor<TypeParam>(busy, 256 + 20);
  strict.detect(busy.data);
  EXPECT_THAT(strict.candidates(), IsEmpty());
}

TYPED_TEST(Engine, ScoresACellAsItsFourPixels) {
  const cv::Mat image = noise(40, 40);
  for (const int threshold : {-30, 0, 20, 300}) {
    const auto detector = detectorFor<TypeParam>(image, threshold);
    const auto score = [&](int x, int y) { return detector.score(image.ptr(y, x)); };
    for (int y = 3; y < 36; ++y) {
      // The last cell ends at 36, and its ring at 36 + 3 = 39, the last row and column.
      for (int x = 3; x < 36; ++x) {
        ASSERT_THAT(
            detector.scoreCell(image.ptr(y, x)),
            ElementsAre(score(x, y), score(x + 1, y), score(x, y + 1), score(x + 1, y + 1)));
      }
    }
  }
}

TEST(Oast, FindsTheFourCornersOfASquareAndScoresOtherPixelsAtTheThreshold) {
  cv::Mat image = cv::Mat::zeros(32, 32, CV_8U);
  image(cv::Rect(10, 10, 12, 12)) = 200;
  auto detector = detectorFor<OastDetector9_16>(image, 20);
  EXPECT_EQ(detector.score(image.ptr(16, 16)), 20);
  // Row 16, column 10 lies on the left edge: only 7 ring pixels are dark where 9 are needed, so
  // the threshold itself comes back.
  EXPECT_EQ(detector.score(image.ptr(16, 10)), 20);
  // At (10, 12) exactly 9 adjoining ring pixels are dark, and 199 is the highest threshold that a
  // difference of 200 still exceeds.
  EXPECT_EQ(oastScore9_16(image.data, 32, {10, 12}, 20), 199);
  EXPECT_EQ(oastScore9_16(image.data, 32, {10, 12}, 230), 230);

  detector.detectAndScore(image.data);
  detector.suppressNonMaxima();
  // Several pixels tie at 199 around each corner of the square, and the last in row order stays:
  // (10, 12), not (10, 10).
  EXPECT_THAT(detector.maxima(), ElementsAre(Corner{10, 12, 199}, Corner{21, 12, 199},
                                             Corner{12, 21, 199}, Corner{21, 21, 199}));
}

// Pixels that touch along a row or column form a group, diagonal ones do not. The highest score of
// a whole group wins, so the lower peak of a ridge goes too, and a tie falls to the later corner.
TEST(Suppression, KeepsOneOfEachConnectedGroupOfARewrittenList) {
  const struct {
    const char* shape;
    Corners candidates;
    Corners maxima;
  } cases[] = {
      {"unscored row", {{1, 1}, {2, 1}}, {{2, 1}}},
      {"unscored column", {{1, 1}, {1, 2}}, {{1, 2}}},
      {"diagonal", {{1, 1, 5}, {2, 2, 9}}, {{1, 1, 5}, {2, 2, 9}}},
      {"ridge with two peaks", {{1, 1, 8}, {2, 1, 3}, {3, 1, 3}, {4, 1, 7}}, {{1, 1, 8}}},
      {"U with equal tips", {{1, 1, 9}, {3, 1, 9}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0}}, {{3, 1, 9}}},
      {"outside the view", {{-7, 1, 4}, {99, 1, 5}}, {{-7, 1, 4}, {99, 1, 5}}},
  };
  OastDetector9_16 detector(8, 8, 8, 20);
  for (const auto& c : cases) {
    detector.candidates() = c.candidates;
    detector.suppressNonMaxima();
    EXPECT_EQ(detector.maxima(), c.maxima) << c.shape;
  }
}

}  // namespace
}  // namespace agast
