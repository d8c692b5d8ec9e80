#include "trevik/corner/CornerOrientation.h"

#include <cmath>
#include <numbers>

namespace zembrit::corner {
namespace {

// The components of the ring pixels' directions, times 1024.
constexpr int kLong = 971;
constexpr int kDiagonal = 724;
constexpr int kShort = 324;
// The pixels on the axes hardly count. Stored fingerprints were made that way.
constexpr int kAxis = 1;

constexpr int kDifferenceScale = 1024;

}  // namespace

float cornerOrientation(const img::GreyImage& image, float x, float y) {
  const unsigned char* centre = &image(static_cast<int>(x + 0.5F), static_cast<int>(y + 0.5F));
  const auto across = [&](int dx, int dy) {
    const int offset = dy * image.stride + dx;
    return (centre[offset] - centre[-offset]) * kDifferenceScale;
  };
  const int alongX = kLong * (across(3, -1) + across(3, 1)) +
                     kDiagonal * (across(2, -2) + across(2, 2)) +
                     kShort * (across(1, -3) + across(1, 3)) + kAxis * across(3, 0);
  const int alongY = kLong * (across(-1, 3) + across(1, 3)) +
                     kDiagonal * (across(-2, 2) + across(2, 2)) +
                     kShort * (across(-3, 1) + across(3, 1)) + kAxis * across(0, 3);
  return std::atan2(static_cast<float>(alongY), static_cast<float>(alongX)) +
         std::numbers::pi_v<float>;
}

}  // namespace zembrit::corner
