#pragma once

#include <Eigen/Core>

#include <cstdint>

namespace camera {

/// What the camera delivers. Whoever feeds the frames binds their textures.
struct RenderInputSpec {
  enum class Type : std::int32_t {
    /// One external texture on unit 0.
    External,
    /// Luma on unit 0 and NV21 chroma on unit 1, as a YUVTextureHolder leaves them.
    Yuv,
  };

  int width = 0;
  int height = 0;
  Type inputType = Type::External;
};

/// One image that is made of each camera frame.
struct RenderOutputSpec {
  enum class Type : std::int32_t { Image };

  int width = 0;
  int height = 0;
  /// Counts when a side is 0: the longer side of an image with the input's aspect.
  int maxSize = 0;
  Type outputType = Type::Image;
  /// Set by fitToInput. It stretches a quad that fills the output to the input's aspect.
  Eigen::Matrix4f transform = Eigen::Matrix4f::Identity();
};

/// Settles the output's size and transform, so that the input covers it and is cropped equally on
/// both sides. Throws when the output gets no size.
void fitToInput(RenderOutputSpec& output, const RenderInputSpec& input);

}  // namespace camera
