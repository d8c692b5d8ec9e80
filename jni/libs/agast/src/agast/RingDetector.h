#pragma once

#include <array>
#include <cstddef>

#include "agast/AstDetector.h"

namespace agast {

/// 9 of the 16 pixels of a circle of radius 3.
struct Ring9_16 {
  static constexpr int kRadius = 3;
  static constexpr std::array<Point, 16> kPixels{{{-3, 0},
                                                  {-3, -1},
                                                  {-2, -2},
                                                  {-1, -3},
                                                  {0, -3},
                                                  {1, -3},
                                                  {2, -2},
                                                  {3, -1},
                                                  {3, 0},
                                                  {3, 1},
                                                  {2, 2},
                                                  {1, 3},
                                                  {0, 3},
                                                  {-1, 3},
                                                  {-2, 2},
                                                  {-3, 1}}};
};

/// 5 of the 8 neighbours.
struct Ring5_8 {
  static constexpr int kRadius = 1;
  static constexpr std::array<Point, 8> kPixels{
      {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};
};

/// The segment test on one of the rings above.
template <typename Ring>
class RingDetector final : public AstDetector {
 public:
  static constexpr int kBorderWidth = Ring::kRadius;

  RingDetector(int width, int height, int stride, int threshold)
      : AstDetector(width, height, stride, threshold) {
    setUpRing();
  }

  void detect(const unsigned char* view) override;
  void detectAndScore(const unsigned char* view) override;
  int borderWidth() const override { return kBorderWidth; }
  int score(const unsigned char* pixel) const override;
  void setUpRing() override;

  /// The scores of the 2 x 2 pixels from `topLeft` on, in row order, at the price of one.
  std::array<int, 4> scoreCell(const unsigned char* topLeft) const;

 private:
  void scanRowByPixel(const unsigned char* row, int y);
  void scanRowByBlock(const unsigned char* row, int y);

  std::array<std::ptrdiff_t, Ring::kPixels.size()> offsets_;
};

extern template class RingDetector<Ring9_16>;
extern template class RingDetector<Ring5_8>;
using OastDetector9_16 = RingDetector<Ring9_16>;
using AgastDetector5_8 = RingDetector<Ring5_8>;

/// What an OastDetector9_16 scores at `point` of the image that starts at `data`.
int oastScore9_16(const unsigned char* data, int stride, Point point, int threshold);

}  // namespace agast
