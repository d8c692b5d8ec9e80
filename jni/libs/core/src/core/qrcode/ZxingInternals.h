#pragma once

// The library's public reader reports neither a code that it found but could not decode, nor where
// the finder patterns are. The steps that do are exported without headers, so they are declared
// here. Only Zxing.cpp includes this.

#define ZX_USE_UTF8

#include <ZXing/BitMatrix.h>
#include <ZXing/Quadrilateral.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/ZXVersion.h>

#include <memory>
#include <vector>

static_assert(ZXING_VERSION_MAJOR == 1 && ZXING_VERSION_MINOR == 4 && ZXING_VERSION_PATCH == 0,
              "these declarations must be checked against any other version");

namespace ZXing {

class BinaryBitmap {
 protected:
  // Never called, but it comes first in the library's vtable. Without it `delete` would reach the
  // destructor that frees no memory.
  virtual std::shared_ptr<const BitMatrix> getBlackMatrix() const = 0;

 public:
  virtual ~BinaryBitmap();
  /// Null when the image has no contrast. Binarises on the first call.
  const BitMatrix* getBitMatrix() const;
};

std::unique_ptr<BinaryBitmap> CreateBitmap(Binarizer binarizer, const ImageView& image);

struct ConcentricPattern : PointF {
  int size;
};

struct DetectorResult {
  BitMatrix bits;
  /// The code's outer corners, clockwise from top left.
  QuadrilateralI position;
};

namespace QRCode {

struct FinderPatternSet {
  ConcentricPattern bottomLeft, topLeft, topRight;
};

std::vector<ConcentricPattern> FindFinderPatterns(const BitMatrix& image, bool tryHarder);
std::vector<FinderPatternSet> GenerateFinderPatternSets(std::vector<ConcentricPattern>& patterns);
DetectorResult SampleQR(const BitMatrix& image, const FinderPatternSet& patterns);

}  // namespace QRCode
}  // namespace ZXing
