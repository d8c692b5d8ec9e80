#pragma once

#include <Eigen/Core>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostrium/img/Image.h"

// All contact with the barcode library. Nothing here throws for what an image shows.

namespace core::qrcode {

/// What looks like a code, whether or not it can be read.
struct Symbol {
  /// The centres of the finder patterns at bottom left, top left and top right, and then of the
  /// alignment pattern if it is there. In pixels of the scanned image, whose first spans 0 to 1.
  std::vector<Eigen::Vector2f> points;
  /// One pixel for each module: 0 where it is dark, else 255.
  zembrit::img::GreyImage modules;

  int dimension() const { return modules.width; }
};

/// Where the patterns of Symbol::points lie in a code, in modules from its top left corner.
Eigen::Matrix<float, 2, 4> patternCentres(int dimension);

/// Finds the symbols of an image one after the other, the likeliest first. A large image is then
/// scanned again at a third of its size, where a coarse or noisy code reads better.
class SymbolScanner {
 public:
  /// Binarises the image, which must outlive the scanner.
  SymbolScanner(const zembrit::img::GreyImage& image, bool useHybrid, bool tryHarder);
  ~SymbolScanner();

  /// Starts again from the first symbol, in normal polarity or for light codes on dark.
  void restart(bool inverted);

  std::optional<Symbol> next();

 private:
  class Layer;
  Layer* layerAt(std::size_t index);

  const bool useHybrid_;
  const bool tryHarder_;
  std::vector<std::unique_ptr<Layer>> layers_;
  std::size_t current_ = 0;
  bool inverted_ = false;
};

/// The content as UTF-8; empty when it cannot be read.
std::optional<std::string> decodeSymbol(const Symbol& symbol);

}  // namespace core::qrcode
