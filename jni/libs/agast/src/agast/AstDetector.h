#pragma once

#include <vector>

namespace agast {

struct Point {
  int x = 0;
  int y = 0;
};

/// A pixel of a view that passed the segment test.
struct Corner {
  int x = 0;
  int y = 0;
  int score = kUnscored;

  static constexpr int kUnscored = -1;
  bool operator==(const Corner&) const = default;
};

/// Finds corners in a view of an 8-bit grey image by the accelerated segment test: a pixel passes
/// when more than half of a ring around it, in one piece, is brighter than the pixel plus the
/// threshold, or darker than the pixel minus the threshold.
///
/// Construction allocates nothing, and detectors share no state.
class AstDetector {
 public:
  /// `stride` is the number of bytes from one row to the next.
  AstDetector(int width, int height, int stride, int threshold)
      : width_(width), height_(height), stride_(stride), threshold_(threshold) {}
  virtual ~AstDetector() = default;

  /// Replaces the candidates by every pixel that passes and is not within the border, in row order
  /// and unscored. `view` is pixel (0, 0); nothing outside the view is read.
  virtual void detect(const unsigned char* view) = 0;

  /// As `detect` followed by `score` for each candidate, at the price of `detect` alone.
  virtual void detectAndScore(const unsigned char* view) = 0;

  /// The pixels at each edge of the view that cannot be tested: the radius of the ring.
  virtual int borderWidth() const = 0;

  /// The largest threshold at which a pixel passes, but no less than the detector's own.
  virtual int score(const unsigned char* pixel) const = 0;

  /// Derives the ring's offsets from the stride. The constructors do it.
  virtual void setUpRing() = 0;

  /// Replaces the maxima by the best candidate of each 4-connected group, in candidate order.
  void suppressNonMaxima();

  // Callers may rewrite both lists between the steps.
  std::vector<Corner>& candidates() { return candidates_; }
  std::vector<Corner>& maxima() { return maxima_; }

 protected:
  int width_;
  int height_;
  int stride_;
  int threshold_;
  std::vector<Corner> candidates_;

 private:
  std::vector<Corner> maxima_;
};

}  // namespace agast
