/*
 * Turns an image into one byte of gradient strength and one of direction per pixel. Differences of
 * neighbouring pixels go through fast approximations of the inverse root and the angle, and are
 * then scaled to bytes.
 */
#include "trevik/tracking/Gradients.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zembrit::tracking {
namespace {

// Differences of 255 in both directions have a magnitude of 360.6, which becomes 254.7 and is cut
// to 254, so the byte cannot overflow.
constexpr float kBytePerMagnitude = 0.7063712F;  // 255 / 361
constexpr float kBytePerRadian = 40.584507F;
constexpr float kEighthTurn = 0.7853982F;
constexpr float kThreeEighthsTurn = 2.3561945F;
constexpr float kFullTurn = 6.2831855F;

/// By halving the exponent, and two Newton steps.
float approximateInverseRoot(float value) {
  constexpr std::uint32_t kFirstGuess = 0x5f3759df;
  auto root = std::bit_cast<float>(kFirstGuess - (std::bit_cast<std::uint32_t>(value) >> 1));
  // Each step brings the guess closer to 1 / sqrt(value), which must be positive.
  for (int step = 0; step < 2; ++step) root = root * (1.5F - 0.5F * value * root * root);
  return root;
}

/// From 0 to 2 pi, by a cubic in each quadrant.
float approximateAngle(float x, float y) {
  const float height = std::abs(y) + 1e-20F;  // Never 0 / 0.
  // Either way the divisor is |x| + |y|, which keeps the ratio between -1 and 1, where the cubic
  // fits.
  const float ratio = x < 0 ? (x + height) / (height - x) : (x - height) / (height + x);
  const float diagonal = x < 0 ? kThreeEighthsTurn : kEighthTurn;
  const float upper = ratio * (0.1821F * (ratio * ratio) - 0.9675F) + diagonal;
  // The angle was found for |y|, so the lower half is its mirror image.
  const float angle = y < 0 ? -upper : upper;
  return angle < 0 ? angle + kFullTurn : angle;
}

unsigned char magnitudeByte(int gx, int gy) {
  const auto square = static_cast<float>(gx * gx + gy * gy);
  if (square == 0) return 0;
  // Multiplying the square by its inverse root gives the root: differences of 3 and 4 make 5, then
  // 3.53, stored as 3.
  return static_cast<unsigned char>(square * approximateInverseRoot(square) * kBytePerMagnitude);
}

unsigned char orientationByte(int gx, int gy) {
  const float angle = approximateAngle(static_cast<float>(gx), static_cast<float>(gy));
  return static_cast<unsigned char>(angle * kBytePerRadian);
}

}  // namespace

// The source must not be one of the outputs, because a row is still read after its own output has
// been written.
void computeGradientMagnitudeOrientation(const img::GreyImage& source, img::GreyImage& magnitude,
                                         img::GreyImage& orientation) {
  const int width = source.width;
  const int height = source.height;
  magnitude.resize(width, height);
  orientation.resize(width, height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* above = source.row(std::max(y - 1, 0));
    const unsigned char* row = source.row(y);
    const unsigned char* below = source.row(std::min(y + 1, height - 1));
    for (int x = 0; x < width; ++x) {
      // Edge differences span one pixel instead of two and are not scaled up: in a row of 10, 20,
      // 30 the middle gets 20, the ends 10.
      const int gx = row[std::min(x + 1, width - 1)] - row[std::max(x - 1, 0)];
      const int gy = below[x] - above[x];
      magnitude(x, y) = magnitudeByte(gx, gy);
      orientation(x, y) = orientationByte(gx, gy);
    }
  }
}

}  // namespace zembrit::tracking
