/*
 * Reads an item's opacity, brightness and depth group from its modifiers for queueing and drawing,
 * and builds flat boxes for rectangles.
 */
#include "core/rendering/opengl/renderables/Drawing.h"

#include "core/scenegraph/modifiers/ValueModifiers.h"

namespace core::rendering::opengl::renderables {

using namespace scenegraph::modifiers;

float opacityOf(const scenegraph::FrameItem& item) {
  // Without a modifier the factor is 1, which leaves the material as it is.
  return item.modifiers.collapsedValue<OpacityModifier>().value_or(1);
}

float brightnessOf(const scenegraph::FrameItem& item) {
  return item.modifiers.collapsedValue<BrightnessModifier>().value_or(1);
}

void applyDepthGroup(const scenegraph::FrameItem& item, SortKey& key) {
  // Without the modifier the key keeps the depth it came with.
  if (const auto group = item.modifiers.collapsedValue<DepthGroupModifier>()) {
    key.setDepthGroup(static_cast<std::uint32_t>(*group));
    key.setDepth(item.local(2, 3));
  }
}

scenegraph::AABB rectangleBox(float width, float height) {
  return {{-width / 2, -height / 2, 0}, {width / 2, height / 2, 0}};
}

}  // namespace core::rendering::opengl::renderables
