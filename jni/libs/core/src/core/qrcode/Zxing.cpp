/*
 * Turns a grey image into sampled symbols, and a symbol into text, by way of the ZXing library.
 * The scanner holds one layer for each image size; a layer binarises once, then finds the finder
 * patterns for the current polarity and samples their sets one by one as symbols are asked for.
 * When a layer runs dry the scanner moves on to a smaller one, made only then. Inversion happens
 * in the bit matrix, so a symbol's modules are dark on light in either polarity and decoding need
 * not know which it was.
 */
#include "core/qrcode/Zxing.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <span>

#include "core/qrcode/ZxingInternals.h"
#include "ostrium/geom/Homography.h"

namespace core::qrcode {
namespace {

using zembrit::img::GreyImage;
namespace homogr = zembrit::estim::homogr;

constexpr unsigned char kDark = 0;
constexpr unsigned char kLight = 255;

// In modules.
constexpr int kSmallestDimension = 21;  // The only one without an alignment pattern.
constexpr int kFinderRadius = 3;
constexpr int kAlignmentRadius = 2;
constexpr int kQuietZone = 4;
constexpr int kMaxAlignmentFlaws = 2;

// As the library's own reader has them.
constexpr int kShrinkFactor = 3;
constexpr int kLargestUnshrunkSide = 500;

// Copies no pixels, so the image's memory has to outlive the view. The stride lets a window of a
// larger image pass as it is.
ZXing::ImageView toView(const GreyImage& image) {
  return {image.data, image.width, image.height, ZXing::ImageFormat::Lum, image.stride};
}

// The library reports bad input by exceptions, of several types.
template <typename Call>
std::invoke_result_t<Call> orNothing(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    // Running out of memory says nothing about the image, so it is not taken for bad input.
    throw;
  } catch (...) {
    // An empty value of the call's type, such as a null pointer, an empty list or a matrix of
    // width 0, which the callers treat as no result.
    return {};
  }
}

// Averages blocks of 3x3 pixels; columns and rows left over at the right and bottom are dropped,
// so a width of 1000 becomes 333. Three rows are first added up by column, at most 765, which fits
// 16 bits.
GreyImage shrunk(const GreyImage& image) {
  constexpr int kArea = kShrinkFactor * kShrinkFactor;
  GreyImage small(image.width / kShrinkFactor, image.height / kShrinkFactor);
  std::vector<std::uint16_t> columnSums(static_cast<std::size_t>(image.width));
  for (int y = 0; y < small.height; ++y) {
    std::fill(columnSums.begin(), columnSums.end(), 0);
    for (int dy = 0; dy < kShrinkFactor; ++dy) {
      std::transform(columnSums.begin(), columnSums.end(), image.row(kShrinkFactor * y + dy),
                     columnSums.begin(), std::plus());
    }
    const std::uint16_t* sums = columnSums.data();
    for (unsigned char& pixel : std::span(small.row(y), static_cast<std::size_t>(small.width))) {
      // Starting the sum at 4 rounds to the nearest: a block total of 904 gives 100, and 905 gives
      // 101.
      pixel = static_cast<unsigned char>(std::accumulate(sums, sums + kShrinkFactor, kArea / 2) /
                                         kArea);
      sums += kShrinkFactor;
    }
  }
  return small;
}

// Not flipAll: the hybrid binariser marks dark cells with a value that it does not turn into light.
ZXing::BitMatrix invertedCopy(const ZXing::BitMatrix& matrix) {
  // A copy, because the original is needed again when the scan restarts in normal polarity.
  ZXing::BitMatrix copy = matrix.copy();
  for (int y = 0; y < copy.height(); ++y) {
    for (auto& cell : copy.row(y)) cell = cell ? 0 : 0xFF;
  }
  return copy;
}

// Finder and alignment patterns are dark squares with one light ring just inside their rim.
template <typename Visit>
void forEachPatternModule(const Eigen::Vector2f& centre, int radius, Visit visit) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      // The larger of the two offsets numbers the square rings around the centre. With radius 3,
      // ring 2 is light and rings 0, 1 and 3 are dark; with radius 2, only ring 1 is light.
      const bool light = std::max(std::abs(dx), std::abs(dy)) == radius - 1;
      visit(static_cast<int>(centre.x()) + dx, static_cast<int>(centre.y()) + dy,
            light ? kLight : kDark);
    }
  }
}

bool hasAlignmentPattern(const GreyImage& modules) {
  int flaws = 0;
  // At 25 modules the centre is 18.5, so columns and rows 16 to 20 are compared, and two wrong
  // modules of the 25 are tolerated.
  forEachPatternModule(patternCentres(modules.width).col(3), kAlignmentRadius,
                       [&](int x, int y, unsigned char value) { flaws += modules(x, y) != value; });
  return modules.width > kSmallestDimension && flaws <= kMaxAlignmentFlaws;
}

Eigen::Vector2f alignmentCentre(const ZXing::QuadrilateralI& corners, int dimension) {
  const auto side = static_cast<float>(dimension);
  homogr::FourPoints<float> inImage;
  for (int i = 0; i < 4; ++i)
    inImage.col(i) = Eigen::Vector2i(corners[i].x, corners[i].y).cast<float>();
  Eigen::Matrix3f toImage;
  // The module corners go round from the top left by way of the top right, and the library's
  // corners are paired with them in that order.
  homogr::computeHomography4Point(homogr::FourPoints<float>{{0, side, side, 0}, {0, 0, side, side}},
                                  inImage, toImage, homogr::SolverType::SVD);
  return (toImage * patternCentres(dimension).col(3).homogeneous()).hnormalized();
}

std::optional<Symbol> sample(const ZXing::BitMatrix& matrix,
                             const ZXing::QRCode::FinderPatternSet& finders) {
  const auto [bits, corners] = orNothing([&] { return ZXing::QRCode::SampleQR(matrix, finders); });
  // Also catches a failed sampling, whose empty matrix has width 0.
  if (bits.width() < kSmallestDimension) return std::nullopt;

  Symbol symbol{{}, GreyImage(bits.width(), bits.height())};
  for (int y = 0; y < bits.height(); ++y) {
    for (int x = 0; x < bits.width(); ++x) symbol.modules(x, y) = bits.get(x, y) ? kDark : kLight;
  }
  // The order has to match the columns of patternCentres, since users pair the two by index. The
  // alignment centre can only come fourth.
  for (const auto& finder : {finders.bottomLeft, finders.topLeft, finders.topRight}) {
    symbol.points.emplace_back(finder.x, finder.y);
  }
  if (hasAlignmentPattern(symbol.modules)) {
    const Eigen::Vector2f centre = alignmentCentre(corners, symbol.dimension());
    // A degenerate homography can divide by zero; the symbol then keeps its three finders.
    if (centre.allFinite()) symbol.points.push_back(centre);
  }
  return symbol;
}

}  // namespace

// Centres lie in the middle of a module, hence the halves. At 25 modules the columns are (3.5,
// 21.5), (3.5, 3.5), (21.5, 3.5) and (18.5, 18.5).
Eigen::Matrix<float, 2, 4> patternCentres(int dimension) {
  const float near = 3.5f;
  const float far = static_cast<float>(dimension) - near;
  const float alignment = far - 3;
  return Eigen::Matrix<float, 2, 4>{{near, near, far, alignment}, {far, near, near, alignment}};
}

/// The image at one size, and the finder patterns in it that have not been tried yet.
class SymbolScanner::Layer {
 public:
  Layer(GreyImage image, float scale, bool useHybrid) : image(std::move(image)), scale(scale) {
    using enum ZXing::Binarizer;
    // The view must be of the member, as the parameter has been moved from. The member is declared
    // before the bitmap, so it is also destroyed after it.
    bitmap_ = ZXing::CreateBitmap(useHybrid ? LocalAverage : GlobalHistogram, toView(this->image));
    normal_ = orNothing([&] { return bitmap_->getBitMatrix(); });
  }

  // A null matrix tells `next` to search for patterns again; the binarised image is kept.
  void restart() { matrix_ = nullptr; }

  // Polarity matters only on the first call after a restart, since later calls go on through the
  // same candidates.
  std::optional<Symbol> next(bool inverted, bool tryHarder) {
    if (!normal_) return std::nullopt;
    if (!matrix_) findPatterns(inverted, tryHarder);
    while (tried_ < candidates_.size()) {
      // The index moves on before sampling, so a set that fails is not tried twice.
      if (auto symbol = sample(*matrix_, candidates_[tried_++])) return symbol;
    }
    return std::nullopt;
  }

  const GreyImage image;
  const float scale;  ///< Pixels of the scanned image to one of this.

 private:
  void findPatterns(bool inverted, bool tryHarder) {
    if (inverted) inverted_ = invertedCopy(*normal_);
    matrix_ = inverted ? &inverted_ : normal_;
    tried_ = 0;
    // If the library throws, the list is empty but the matrix stays set, so the search is not
    // repeated until a restart.
    candidates_ = orNothing([&] {
      auto patterns = ZXing::QRCode::FindFinderPatterns(*matrix_, tryHarder);
      return ZXing::QRCode::GenerateFinderPatternSets(patterns);
    });
  }

  std::unique_ptr<ZXing::BinaryBitmap> bitmap_;
  const ZXing::BitMatrix* normal_;
  ZXing::BitMatrix inverted_;
  const ZXing::BitMatrix* matrix_ = nullptr;  // One of the two, once the scan has begun.
  std::vector<ZXing::QRCode::FinderPatternSet> candidates_;
  std::size_t tried_ = 0;
};

SymbolScanner::SymbolScanner(const GreyImage& image, bool useHybrid, bool tryHarder)
    : useHybrid_(useHybrid), tryHarder_(tryHarder) {
  // A code needs at least one pixel for each module. Without a layer, `next` finds nothing.
  if (std::min(image.width, image.height) < kSmallestDimension) return;
  layers_.push_back(std::make_unique<Layer>(image.view(), 1, useHybrid));
}

// Defined here because the header only declares Layer, and deleting one needs the full type.
SymbolScanner::~SymbolScanner() = default;

// Keeps all layers, so each size is shrunk and binarised once for both polarities.
void SymbolScanner::restart(bool inverted) {
  inverted_ = inverted;
  current_ = 0;
  for (const auto& layer : layers_) layer->restart();
}

std::optional<Symbol> SymbolScanner::next() {
  for (; Layer* const layer = layerAt(current_); ++current_) {
    if (auto symbol = layer->next(inverted_, tryHarder_)) {
      // Back to pixels of the full image: 100.5 in a layer of scale 3 becomes 301.5.
      for (Eigen::Vector2f& point : symbol->points) point *= layer->scale;
      return symbol;
    }
  }
  return std::nullopt;
}

// Makes the next layer on demand; the index is at most one past the last, as the scan moves up one
// at a time. An image of 1920x1080 gets layers of 640x360 and 213x120 and then stops, as 213 is
// not above 500. The shorter side must be at least 63, so that 21 pixels remain.
SymbolScanner::Layer* SymbolScanner::layerAt(std::size_t index) {
  if (index < layers_.size()) return layers_[index].get();
  if (layers_.empty()) return nullptr;
  const Layer& last = *layers_.back();
  const auto [shorter, longer] = std::minmax(last.image.width, last.image.height);
  if (longer <= kLargestUnshrunkSide || shorter < kShrinkFactor * kSmallestDimension)
    return nullptr;
  layers_.push_back(
      std::make_unique<Layer>(shrunk(last.image), last.scale * kShrinkFactor, useHybrid_));
  return layers_.back().get();
}

// The library decodes only pictures, so the modules are drawn as a flawless one.
std::optional<std::string> decodeSymbol(const Symbol& symbol) {
  const int dimension = symbol.dimension();
  // The quiet zone adds four light modules on each side: 21 modules make a picture of 29x29.
  GreyImage picture(dimension + 2 * kQuietZone, dimension + 2 * kQuietZone);
  std::fill_n(picture.data, picture.width * picture.height, kLight);
  GreyImage code = picture.view(kQuietZone, kQuietZone, dimension, dimension);
  copyImage(symbol.modules, code);
  // Redraws the finders without their sampling errors. The light 9x9 square, which gives the
  // separator, has to come first or it would wipe out the pattern.
  for (int finder = 0; finder < 3; ++finder) {
    const Eigen::Vector2f centre = patternCentres(dimension).col(finder).array() + kQuietZone;
    forEachPatternModule(centre, kFinderRadius + 1,
                         [&](int x, int y, auto) { picture(x, y) = kLight; });
    forEachPatternModule(centre, kFinderRadius,
                         [&](int x, int y, auto value) { picture(x, y) = value; });
  }

  // The picture is upright, has one pixel for each module and holds only 0 and 255, so a pure read
  // with a fixed threshold is enough.
  const auto hints = ZXing::DecodeHints()
                         .setFormats(ZXing::BarcodeFormat::QRCode)
                         .setBinarizer(ZXing::Binarizer::FixedThreshold)
                         .setIsPure(true);
  return orNothing([&]() -> std::optional<std::string> {
    const ZXing::Result result = ZXing::ReadBarcode(toView(picture), hints);
    // A valid code with an empty text still counts as decoded, as the optional then holds a
    // string.
    return result.isValid() ? std::optional(result.text()) : std::nullopt;
  });
}

}  // namespace core::qrcode
