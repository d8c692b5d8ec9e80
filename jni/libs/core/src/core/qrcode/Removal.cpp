/*
 * Erases codes from a grey image in place. A full search finds a decoded code, a homography from
 * its pattern centres gives its outer corners, and the quadrilateral between them is filled with
 * the mean grey at those corners. Removing all codes repeats this, one code a round, and relies on
 * the paint to keep a code from being found again.
 */
#include "core/qrcode/Removal.h"

#include <Eigen/Geometry>

#include <algorithm>

#include "core/qrcode/Detection.h"
#include "ostrium/geom/Homography.h"
#include "trevik/tracking/PointInTriangle.h"

namespace core::qrcode {
namespace {

namespace homogr = zembrit::estim::homogr;
using zembrit::img::GreyImage;
using Quad = homogr::FourPoints<float>;

constexpr int kTryHardest = 2;
constexpr unsigned char kFallbackGrey = 255;
constexpr float kFarthestCorner = 1e9f;  // In pixels; keeps every corner within an int.

// Where the alignment pattern would be in a code that has none.
Point estimateAlignment(const std::vector<Point>& finders, float dimension) {
  const Point &bottomLeft = finders[0], &topLeft = finders[1], &topRight = finders[2];
  // The two sides from the top left centre add up to the diagonal, if perspective is ignored.
  // Finder centres lie dimension - 7 modules apart and the alignment centre dimension - 10 along
  // each side, so at 21 modules it is 11/14 of the way: finders at (100, 240), (100, 100) and
  // (240, 100) put it near (210, 210).
  const auto sidesX = static_cast<float>(bottomLeft.x - topLeft.x + topRight.x - topLeft.x);
  const auto sidesY = static_cast<float>(bottomLeft.y - topLeft.y + topRight.y - topLeft.y);
  const float perFinderDistance = 1 / (dimension - 7);
  const float alignmentDistance = dimension - 10;
  return {static_cast<int>(float(topLeft.x) + sidesX * perFinderDistance * alignmentDistance),
          static_cast<int>(float(topLeft.y) + sidesY * perFinderDistance * alignmentDistance)};
}

// Bottom left, top left, top right, bottom right.
Quad outerCorners(const QRCodeResult& code) {
  const auto dimension = static_cast<float>(code.dimension);
  std::vector<Point> points = code.points;
  // The homography needs four pairs, in the column order of patternCentres.
  if (points.size() < 4) points.push_back(estimateAlignment(points, dimension));
  Quad centres;
  for (int i = 0; i < 4; ++i)
    centres.col(i) = Eigen::Vector2i(points[i].x, points[i].y).cast<float>();

  Eigen::Matrix3f toModules;
  homogr::computeHomography4Point(centres, patternCentres(static_cast<int>(code.dimension)),
                                  toModules, homogr::SolverType::SVD);
  const Eigen::Matrix3f toImage = toModules.inverse();
  // One module beyond the code on each side: at 21 modules the corners run from -1 to 22.
  Quad corners{{-1, -1, dimension + 1, dimension + 1}, {dimension + 1, -1, -1, dimension + 1}};
  for (auto corner : corners.colwise()) {
    const Eigen::Vector3f mapped = toImage * corner.homogeneous();
    corner = mapped.hnormalized();
  }
  return corners;
}

unsigned char meanGreyAt(const GreyImage& image, const std::vector<Point>& points) {
  float sum = 0, count = 0;
  for (const auto& [x, y] : points) {
    // Corners outside the image do not count; if all four are outside, the fallback is used.
    if (x < 0 || x >= image.width || y < 0 || y >= image.height) continue;
    sum += image(x, y);
    ++count;
  }
  return count == 0 ? kFallbackGrey : static_cast<unsigned char>(sum / count + 0.5f);
}

// The halves along both diagonals, which cover a quadrilateral that is not convex too.
bool covers(const Quad& quad, const Eigen::Vector2f& point) {
  const auto inTriangle = [&](int a, int b, int c) {
    return isPointInTriangle(point, quad.col(a), quad.col(b), quad.col(c));
  };
  // Columns 1 and 3 are the ends of one diagonal, 0 and 2 those of the other. In a convex shape
  // either pair of triangles would do.
  return inTriangle(1, 2, 3) || inTriangle(1, 0, 3) || inTriangle(2, 1, 0) || inTriangle(2, 3, 0);
}

// Returns whether any pixel changed.
bool paintOver(const QRCodeResult& code, GreyImage image) {
  const Quad corners = outerCorners(code);
  // Written as a negation so that NaN, which fails every comparison, is rejected too. The casts to
  // int below need this, as a float out of range has no defined result.
  if (!(corners.array().abs() < kFarthestCorner).all()) return false;
  std::vector<Point> rounded;
  for (const auto& corner : corners.colwise()) {
    rounded.push_back({static_cast<int>(corner.x() + 0.5f), static_cast<int>(corner.y() + 0.5f)});
  }
  // Has to be read before the loop paints over these pixels.
  const unsigned char grey = meanGreyAt(image, rounded);
  const Rect box = boundingBoxOf(rounded);

  bool changed = false;
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, image.height - 1); ++y) {
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, image.width - 1); ++x) {
      if (!covers(corners, Eigen::Vector2i(x, y).cast<float>())) continue;
      // The exchange writes the paint and yields the old value, so an area that already has this
      // grey counts as unchanged.
      changed |= std::exchange(image(x, y), grey) != grey;
    }
  }
  return changed;
}

// The empty previous result makes the pass search the whole image in both polarities.
QRCodeResult findCode(DetectorSettings& settings, const GreyImage& image, int useHybrid) {
  settings.tryHarder = kTryHardest;
  return detectAndDecode(settings, image.data, image.stride, image.width, image.height, {},
                         useHybrid);
}

}  // namespace

QRCodeResult removeQRCode(DetectorSettings& settings, unsigned char* pixels, int rowStride,
                          int width, int height, int useHybrid) {
  const GreyImage image(pixels, width, height, rowStride);
  QRCodeResult code = findCode(settings, image, useHybrid);
  // The image only wraps the caller's memory, so painting the by-value copy reaches `pixels`. The
  // result still describes the code as it was before.
  if (code.decoded) paintOver(code, image);
  return code;
}

float removeAllQRCodes(unsigned char* pixels, int rowStride, int width, int height) {
  const GreyImage image(pixels, width, height, rowStride);
  const float perPixel = 1 / static_cast<float>(width * height);
  DetectorSettings settings;
  float covered = 0;
  // Each round searches the whole image afresh. A box from (100, 100) to (200, 200) in a 1000x1000
  // image adds 0.01.
  while (true) {
    const QRCodeResult code = findCode(settings, image, kHybridBinarizer);
    // Paint that misses its code would find the same one for ever.
    if (!code.decoded || !paintOver(code, image)) return covered;
    const Rect box = code.boundingBox();
    covered += static_cast<float>(box.x1 - box.x0) * static_cast<float>(box.y1 - box.y0) * perPixel;
  }
}

}  // namespace core::qrcode
