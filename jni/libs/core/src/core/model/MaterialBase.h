#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/TextureBase.h"
#include "core/util/Colors.h"

namespace core::model {

/// The numbers are those of the Java interface. Any other blends with the function last set.
enum class BlendMode : std::int32_t {
  Alpha = 0,
  /// For colours that are already multiplied by their alpha.
  Premultiplied = 1,
};

/// Lighting is computed for each vertex. Any other number is unlit too.
enum class LightingMode : std::int32_t { Directional = 0, Point = 1, Unlit = 2 };

/// The surface of anything that is drawn. A copy shares the texture.
struct MaterialBase {
  MaterialBase() = default;
  MaterialBase(const MaterialBase&) = default;
  MaterialBase& operator=(const MaterialBase&) = default;
  virtual ~MaterialBase() = default;

  /// Opacity has no field of its own: it is the alpha of all three colours.
  void setOpacity(float opacity) { ambient_[3] = diffuse_[3] = specular_[3] = opacity; }
  float opacity() const { return diffuse_[3]; }

  bool isLit() const {
    return lightingMode_ == LightingMode::Directional || lightingMode_ == LightingMode::Point;
  }

  std::string name_;
  util::Color ambient_ = util::colors::white;
  util::Color diffuse_ = util::colors::white;
  util::Color specular_ = util::colors::white;
  /// The specular exponent.
  float shininess_ = 1;
  /// Allows blending; whether a draw blends also depends on the alphas and the texture.
  bool useBlending_ = true;
  BlendMode blendMode_ = BlendMode::Alpha;
  LightingMode lightingMode_ = LightingMode::Unlit;
  /// Turns a quad towards the viewer.
  bool billboard_ = false;
  /// Keeps back faces from being culled.
  bool doubleSided_ = false;
  std::shared_ptr<TextureBase> texture_;
};

}  // namespace core::model
