/*
 * Checks corner detection on a photo, mostly against OpenCV's AGAST detector run on the same
 * region and threshold. The fixture supplies the photo, a thread pool and the OpenCV reference;
 * each test then configures a detector through its constructor, setters and pool. Candidates are
 * found strip by strip, scored, suppressed and collected with the region's offset added, and the
 * tests replace or break single steps of that path to observe the others.
 */
#include <gmock/gmock.h>
#include <opencv2/features2d.hpp>

#include <algorithm>
#include <atomic>

#include "ostrium/thread/ThreadPool.h"
#include "testkit/Images.h"
#include "testkit/Matchers.h"
#include "testkit/OpenCvViews.h"
#include "trevik/corner/CollectCorners.h"
#include "trevik/corner/OASTCornerDetector.h"

namespace zembrit::corner {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testkit::FailsWith;
using Corners = std::vector<Corner>;

// Suppression works within one strip, so its result depends on where the strips meet. Passing on
// the raw candidates makes results comparable between strip counts.
void keepAll(AGASTCornerAdapter& lists) {
  *lists.maxima = *lists.candidates;
}

class CornerDetection : public testing::Test {
 protected:
  // The region is cut out before detection, so OpenCV reports positions relative to it and has no
  // pixels beyond its edge to look at. The offset is added back afterwards.
  Corners openCvCorners(const cv::Rect& region, int threshold) const {
    std::vector<cv::KeyPoint> points;
    cv::AGAST(testkit::asMat(photo_)(region), points, threshold, true,
              cv::AgastFeatureDetector::OAST_9_16);
    Corners corners;
    for (const cv::KeyPoint& point : points) {
      corners.push_back({point.pt.x + region.x, point.pt.y + region.y, int(point.response)});
    }
    return corners;
  }

  template <typename Detector>
  void expectStripsToTestEachPixelOnce() {
    // Small enough that 20 strips get about two rows each, and that the last strip count exceeds
    // the number of rows.
    constexpr int kHeight = 43;
    Detector detector(5, 1);
    detector.pool_ = &pool_;
    detector.setCustomSuppressor(keepAll);
    const Corners onePass = detector.detectInRegion(photo_, 150, 120, 200, kHeight, 0);
    ASSERT_GT(onePass.size(), 100U);
    for (const int strips : {2, 3, 4, 20, kHeight, kHeight + 1}) {
      detector.setNumCores(strips);
      EXPECT_EQ(detector.detectInRegion(photo_, 150, 120, 200, kHeight, 0), onePass) << strips;
    }
  }

  const img::GreyImage photo_ = testkit::loadGreyPhoto("camera.jpg");
  // Each test gets a fixture of its own, so a test may stop this pool without harm to the others.
  thread::ThreadPool pool_{3, "Test"};
};

TEST_F(CornerDetection, ByDefaultFindsAllCornersOfThresholdTwentyInRowOrder) {
  EXPECT_EQ(OAST916CornerDetector().detect(photo_, 0),
            openCvCorners({0, 0, photo_.width, photo_.height}, 20));
}

TEST_F(CornerDetection, KeepsTheStrongestOfARegionAndTheEarlierOfEquals) {
  const Corners all = openCvCorners({9, 11, 400, 300}, 15);
  Corners strongest = all;
  std::ranges::stable_sort(strongest, std::greater(), &Corner::score);

  OAST916CornerDetector detector(15, 1, true);
  // A limit of zero or less means no limit, and a limit at or above the number of corners cuts
  // nothing.
  for (const int limit : {-1, 0, int(all.size()), 100000}) {
    EXPECT_EQ(detector.detectInRegion(photo_, 9, 11, 400, 300, limit), strongest) << limit;
  }
  // The cut after 350 corners must fall between two equal scores, or the test would not show that
  // the earlier of them is kept.
  ASSERT_EQ(strongest.at(349).score, strongest.at(350).score);
  strongest.resize(350);
  EXPECT_EQ(detector.detectInRegion(photo_, 9, 11, 400, 300, 350), strongest);

  // Without sorting by score the limit still selects the strongest 350; only their order goes back
  // to rows.
  std::ranges::sort(strongest, {}, [](const Corner& c) { return std::pair(c.y, c.x); });
  detector.setSortByScore(false);
  EXPECT_EQ(detector.detectInRegion(photo_, 9, 11, 400, 300, 350), strongest);
}

TEST_F(CornerDetection, StripsTestEachPixelOnce) {
  expectStripsToTestEachPixelOnce<OAST916CornerDetector>();
  expectStripsToTestEachPixelOnce<OAST58CornerDetector>();
}

TEST_F(CornerDetection, EachStripSuppressesItsOwnNonMaxima) {
  // The detector needs three pixels on every side, so 301 rows leave 295 to test, rows 3 to 297.
  // Two strips share them as 147 and 148: rows 0 to 152 serve for testing 3 to 149, rows 147 to
  // 300 for testing 150 to 297. Hence the two regions overlap by six rows.
  Corners expected = openCvCorners({0, 0, 500, 153}, 10);
  std::ranges::copy(openCvCorners({0, 147, 500, 154}, 10), std::back_inserter(expected));
  ASSERT_NE(expected, openCvCorners({0, 0, 500, 301}, 10));

  OAST916CornerDetector detector(10, 2);
  detector.pool_ = &pool_;
  EXPECT_EQ(detector.detectInRegion(photo_, 0, 0, 500, 301, 0), expected);
}

TEST_F(CornerDetection, TinyRegionsAreEmptyAndThoseOutsideTheImageRefused) {
  OAST916CornerDetector detector(0, 4);
  detector.pool_ = &pool_;
  EXPECT_THAT(detector.detectInRegion(photo_, 200, 150, 100, 6, 0), IsEmpty());
  EXPECT_THAT(detector.detectInRegion(photo_, 200, 150, 6, 100, 0), IsEmpty());
  // Two negative sides have a positive product, 441, yet the region counts as empty, even on an
  // image without pixels.
  EXPECT_THAT(detector.detectInRegion(img::GreyImage(), 9, 9, -21, -21, 0), IsEmpty());
  EXPECT_THAT([&] { detector.detectInRegion(photo_, 1, 0, photo_.width, 50, 0); },
              FailsWith("OSTRIUM_FORCED_ASSERT"));
}

TEST_F(CornerDetection, TheNumberOfCoresMattersOnlyWithAPool) {
  OAST916CornerDetector detector(20, 0);
  EXPECT_EQ(detector.detect(photo_, 0), OAST916CornerDetector().detect(photo_, 0));
  detector.pool_ = &pool_;
  EXPECT_THAT([&] { detector.detect(photo_, 0); },
              FailsWith("[AGASTDetector::detect()] specified illegal number of cores"));

  detector.setNumCores(2);
  pool_.stop();
  EXPECT_THAT([&] { detector.detect(photo_, 0); },
              FailsWith("thread::ThreadPool::addTask(): !alive_"));
}

TEST_F(CornerDetection, HooksReplaceScoringAndSuppression) {
  OAST916CornerDetector detector;
  detector.setCustomScorer([&](const img::GreyImage& view, AGASTCornerAdapter& lists) {
    EXPECT_EQ(view.data, &photo_(150, 120));
    // Candidates carry the score -1 until the scorer has run.
    EXPECT_EQ(lists.candidates->at(0).score, -1);
    *lists.candidates = {{5, 7, 1000}, {6, 7, 999}};
  });
  const auto detect = [&] { return detector.detectInRegion(photo_, 150, 120, 200, 50, 0); };
  // The two candidates are neighbours, so the built-in suppression keeps only the stronger. Its
  // position (5, 7) is relative to the region and becomes (155, 127).
  EXPECT_THAT(detect(), ElementsAre(Corner{155, 127, 1000}));

  // Corners are collected from the maxima. A suppressor that writes none yields none, and nothing
  // is left over from the call before.
  detector.setCustomSuppressor([](AGASTCornerAdapter&) {});
  EXPECT_THAT(detect(), IsEmpty());

  detector.setCustomScorer({});
  detector.setCustomSuppressor({});
  EXPECT_EQ(detect(), openCvCorners({150, 120, 200, 50}, 20));
}

TEST_F(CornerDetection, AFailingStripIsReportedAfterAllHaveRun) {
  std::atomic<int> calls = 0;
  OAST916CornerDetector detector(20, 4);
  detector.pool_ = &pool_;
  detector.setCustomScorer([&](const img::GreyImage& view, AGASTCornerAdapter&) {
    // Counted before the throw, so that the failing strip is included in the four. The counter is
    // atomic because strips run on pool threads.
    ++calls;
    if (view.data == photo_.data) throw std::runtime_error("first strip");
  });
  EXPECT_THAT([&] { detector.detect(photo_, 0); }, FailsWith("first strip"));
  EXPECT_EQ(calls, 4);
}

TEST(CollectCorners, SortsScoresOfAnyRange) {
  Corners corners;
  // The x values serve as labels. INT_MIN and INT_MAX together would overflow a comparison by
  // subtraction, and the two scores of 256 must keep their input order, 1 before 4.
  collectCorners(
      {{0, 0, INT_MIN}, {1, 0, 256}, {2, 0, INT_MAX}, {3, 0, -1}, {4, 0, 256}, {5, 0, 3}}, 0, 0, 0,
      true, corners);
  std::vector<float> order;
  for (const Corner& corner : corners) order.push_back(corner.x);
  EXPECT_THAT(order, ElementsAre(2, 1, 4, 5, 3, 0));
}

}  // namespace
}  // namespace zembrit::corner
