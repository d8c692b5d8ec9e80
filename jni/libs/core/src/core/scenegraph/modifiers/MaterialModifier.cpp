/*
 * Collects material values together with flags that say which of them count. Every write goes
 * through the lock around the whole override, and readers receive a copy, so they see a value and
 * its flag change together. No setter clears a flag: once given, a value stays overridden for the
 * life of the modifier.
 */
#include "core/scenegraph/modifiers/MaterialModifier.h"

#include <utility>

namespace core::scenegraph::modifiers {

using model::MaterialBase;

MaterialModifier::MaterialModifier(std::string materialName) {
  override_.with([&](MaterialOverride& state) { state.material.name_ = std::move(materialName); });
}

template <typename T>
void MaterialModifier::set(T MaterialBase::*field, bool MaterialOverride::*flag, T value) {
  // Swapped, so that an old texture dies outside the lock: a video's calls Java.
  override_.with([&](MaterialOverride& state) {
    // The parameter now holds the old value and is destroyed when this function returns, after the
    // lock has been released.
    std::swap(state.material.*field, value);
    state.*flag = true;
  });
}

void MaterialModifier::setAmbientColor(const util::Color& color) {
  set(&MaterialBase::ambient_, &MaterialOverride::hasAmbient, color);
}

void MaterialModifier::setDiffuseColor(const util::Color& color) {
  set(&MaterialBase::diffuse_, &MaterialOverride::hasDiffuse, color);
}

void MaterialModifier::setSpecularColor(const util::Color& color) {
  set(&MaterialBase::specular_, &MaterialOverride::hasSpecular, color);
}

void MaterialModifier::setOpacity(float opacity) {
  // Opacity goes through the material's own setter instead of a member pointer, but value and flag
  // still change under one lock.
  override_.with([&](MaterialOverride& state) {
    state.material.setOpacity(opacity);
    state.hasOpacity = true;
  });
}

void MaterialModifier::setShininess(float shininess) {
  set(&MaterialBase::shininess_, &MaterialOverride::hasShininess, shininess);
}

void MaterialModifier::setUseBlending(bool useBlending) {
  set(&MaterialBase::useBlending_, &MaterialOverride::hasUseBlending, useBlending);
}

// False is an override too: it forces the unlit mode and does not hand the choice back to the
// model.
void MaterialModifier::setUseLighting(bool useLighting) {
  set(&MaterialBase::lightingMode_, &MaterialOverride::hasLightingMode,
      useLighting ? model::LightingMode::Directional : model::LightingMode::Unlit);
}

void MaterialModifier::setTexture(std::shared_ptr<model::TextureBase> texture) {
  set(&MaterialBase::texture_, &MaterialOverride::hasTexture, std::move(texture));
}

}  // namespace core::scenegraph::modifiers
