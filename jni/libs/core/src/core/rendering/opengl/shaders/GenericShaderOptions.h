#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace core::rendering::opengl::shaders {

/// Chooses one variant of the generic shader. Each field stands for a define of the sources.
struct GenericShaderOptions {
  enum class AlphaFunc : std::int32_t { Always, Greater };
  /// The order of the chroma bytes: U first, or V first.
  enum class YuvMode : std::int32_t { NV12, NV21 };
  /// The effects need texture2D0, and have uniforms of their own.
  enum class FxMode : std::int32_t { None, TrackingPlasma, TrackingLite };

  bool projectionModelView = false;
  bool vertexArray = false;
  bool texCoordArray = false;
  bool normalArray = false;
  bool uniformColor = false;
  bool uniformMaterial = false;
  bool normalizeNormals = false;
  bool texture2D0 = false;
  /// Only of use with yuvTexturing, as the chroma plane; alone it leaves the colour untextured.
  bool texture2D1 = false;
  bool yuvTexturing = false;
  bool alphaTest = false;
  /// Needs a light, normalArray and uniformMaterial. uniformColor hides it.
  bool perVertexLighting = false;
  bool light0Directional = false;
  /// Gives way to light0Directional.
  bool light0Point = false;
  bool pointSprites = false;
  bool perVertexPointSize = false;
  bool textureMatrix = false;
  /// Needs textureMatrix.
  bool perVertexTextureMatrix = false;
  bool textureExternalOES = false;
  /// The left half of the texture is the colour, the red of its right half the alpha.
  bool textureSplitAlpha = false;
  bool billboard = false;
  /// Changes no source, but gets a program of its own.
  bool doubleSided = false;
  AlphaFunc alphaFunc = AlphaFunc::Always;
  YuvMode yuvMode = YuvMode::NV12;
  FxMode fxMode = FxMode::None;

  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 trips over the generated comparison.
  auto operator<=>(const GenericShaderOptions&) const = default;
};

/// The GLSL texts of a variant. In the driver's messages, lines count from 0 in the vertex source,
/// from 10000 in the fragment source and from 11000 in an effect.
std::string vertexSource(const GenericShaderOptions& options);
std::string fragmentSource(const GenericShaderOptions& options);

}  // namespace core::rendering::opengl::shaders
