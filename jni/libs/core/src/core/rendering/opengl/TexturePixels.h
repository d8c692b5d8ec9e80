#pragma once

#include <optional>

#include "core/util/ImageData.h"

// What a texture does with pixels before it hands them to GL.

namespace core::rendering::opengl {

enum class AlphaContent {
  /// Also the X formats, whose channels mean what their user likes.
  None,
  Present,
  /// Some pixel has an alpha below 3, in the units of its format.
  WithHoles,
};

AlphaContent analyzeAlpha(const util::ImageData& image);

/// A copy with each side scaled to the nearest power of two, the larger on a tie; empty when the
/// sides already are such. For formats of one to four bytes a pixel.
std::optional<util::ImageData> resizedToPowersOfTwo(const util::ImageData& image);

}  // namespace core::rendering::opengl
