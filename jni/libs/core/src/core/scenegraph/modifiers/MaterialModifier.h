#pragma once

#include <memory>
#include <string>

#include "core/model/MaterialBase.h"
#include "core/scenegraph/ModifierBase.h"
#include "ostrium/thread/Locked.h"

namespace core::scenegraph::modifiers {

/// Values for the materials named `material.name_`, and which of them replace the materials' own.
struct MaterialOverride {
  model::MaterialBase material;
  bool hasAmbient = false;
  bool hasDiffuse = false;
  bool hasSpecular = false;
  bool hasOpacity = false;
  bool hasShininess = false;
  bool hasUseBlending = false;
  bool hasBlendMode = false;
  bool hasLightingMode = false;
  bool hasTexture = false;
};

/// Overrides parts of a model's material. This kind does not collapse: readers merge the list.
/// Each setter stores its value unclamped and turns the override of that value on.
class MaterialModifier : public ModifierBase {
 public:
  static constexpr ModifierTag kTag = modifierTag("matr");

  explicit MaterialModifier(std::string materialName);

  ModifierTag type() const override { return kTag; }

  MaterialOverride value() const { return override_.get(); }

  void setAmbientColor(const util::Color& color);
  void setDiffuseColor(const util::Color& color);
  void setSpecularColor(const util::Color& color);
  void setOpacity(float opacity);
  void setShininess(float shininess);
  void setUseBlending(bool useBlending);
  void setUseLighting(bool useLighting);
  /// An empty texture takes the model's away.
  void setTexture(std::shared_ptr<model::TextureBase> texture);

 private:
  template <typename T>
  void set(T model::MaterialBase::*field, bool MaterialOverride::*flag, T value);

  zembrit::thread::Locked<MaterialOverride> override_;
};

}  // namespace core::scenegraph::modifiers
