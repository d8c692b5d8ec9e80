#pragma once

#include "core/scenegraph/modifiers/MaterialModifier.h"

namespace core::rendering::opengl {

using scenegraph::modifiers::MaterialOverride;

/// Replaces the fields that the override flags; its opacity wins over the alpha of its colours.
/// True when it flags any.
bool applyMaterialOverride(const MaterialOverride& source, model::MaterialBase& material);

/// Applies `source` to the values of `target`, and flags there what it replaced.
bool mergeMaterialOverride(const MaterialOverride& source, MaterialOverride& target);

}  // namespace core::rendering::opengl
