/*
 * Copies the flagged fields of an override into a material, or into another override whose flags
 * then grow to cover both, so that several overrides can be collapsed into one.
 */
#include "core/rendering/opengl/MaterialOverrides.h"

#include <algorithm>

namespace core::rendering::opengl {
namespace {

// `applyMaterialOverride` copies field by field but takes its result from this list, and merging
// takes its flags from it. A new field needs an entry here as well as a line there, or a merge
// would copy its value without flagging it.
constexpr bool MaterialOverride::*kFlags[] = {
    &MaterialOverride::hasAmbient,   &MaterialOverride::hasDiffuse,
    &MaterialOverride::hasSpecular,  &MaterialOverride::hasOpacity,
    &MaterialOverride::hasShininess, &MaterialOverride::hasUseBlending,
    &MaterialOverride::hasBlendMode, &MaterialOverride::hasLightingMode,
    &MaterialOverride::hasTexture};

}  // namespace

bool applyMaterialOverride(const MaterialOverride& source, model::MaterialBase& material) {
  const model::MaterialBase& values = source.material;
  if (source.hasAmbient) material.ambient_ = values.ambient_;
  if (source.hasDiffuse) material.diffuse_ = values.diffuse_;
  if (source.hasSpecular) material.specular_ = values.specular_;
  // This follows the colours because they bring their own alpha: set earlier, an opacity of 0.5
  // would be overwritten by a colour with alpha 1.
  if (source.hasOpacity) material.setOpacity(values.opacity());
  if (source.hasShininess) material.shininess_ = values.shininess_;
  if (source.hasUseBlending) material.useBlending_ = values.useBlending_;
  if (source.hasBlendMode) material.blendMode_ = values.blendMode_;
  if (source.hasLightingMode) material.lightingMode_ = values.lightingMode_;
  if (source.hasTexture) material.texture_ = values.texture_;
  return std::ranges::any_of(kFlags, [&source](auto flag) { return source.*flag; });
}

bool mergeMaterialOverride(const MaterialOverride& source, MaterialOverride& target) {
  for (const auto flag : kFlags) target.*flag |= source.*flag;
  return applyMaterialOverride(source, target.material);
}

}  // namespace core::rendering::opengl
