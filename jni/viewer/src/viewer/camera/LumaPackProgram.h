#pragma once

#include <Eigen/Core>

#include "core/rendering/opengl/shaders/ShaderProgram.h"

namespace camera {

/// The digit is the number of pixels that a texel receives: one in red, or four in RGBA. "Block" is
/// the mean over an area of the source, "Blur" a mean that favours its centre.
enum class LumaPacking {
  Pack1,
  Pack1Block4x4,
  Pack1Block6x6,
  Pack1Blur6x6,
  Pack4,
  Pack4Block4x4,
  Pack4Block6x6,
};

/// Draws the red channel of the 2D texture on unit 0 as grey pixels.
class LumaPackProgram : public core::rendering::opengl::shaders::ShaderProgram {
 public:
  /// All in texture coordinates.
  struct Sampling {
    /// The part of the source that the viewport shows.
    Eigen::Vector2f low{0, 0};
    Eigen::Vector2f high{1, 1};
    /// Between the samples of a block or blur.
    Eigen::Vector2f sourceStep{0, 0};
    /// Between the four pixels of a texel.
    float destinationStep = 0;
  };

  explicit LumaPackProgram(LumaPacking packing);

  /// Fills the viewport. The program must be linked.
  void draw(const Sampling& sampling);

 private:
  LumaPacking packing_;
};

}  // namespace camera
