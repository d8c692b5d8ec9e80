#pragma once

#include <array>
#include <cstddef>

#include "core/rendering/opengl/RenderingMaterial.h"

// What the renderables have in common when they queue and draw.

namespace core::rendering::opengl::renderables {

/// A vertex of a quad or a mesh. The first row of a texture is at v = 0.
struct SurfaceVertex {
  std::array<float, 3> position;
  std::array<float, 3> normal;
  std::array<float, 2> textureCoord;
};

inline constexpr VertexLayout kSurfaceLayout{.stride = sizeof(SurfaceVertex),
                                             .position = offsetof(SurfaceVertex, position),
                                             .normal = offsetof(SurfaceVertex, normal),
                                             .textureCoord = offsetof(SurfaceVertex, textureCoord)};

/// With the alpha test, what is no more opaque than this writes neither colour nor depth.
inline constexpr float kAlphaTestReference = 0.01f;

float opacityOf(const scenegraph::FrameItem& item);
float brightnessOf(const scenegraph::FrameItem& item);

/// In a depth group, makes the key sort by the group and then by the item's own z offset.
void applyDepthGroup(const scenegraph::FrameItem& item, SortKey& key);

/// The box of a rectangle about the origin, in the plane z = 0.
scenegraph::AABB rectangleBox(float width, float height);

}  // namespace core::rendering::opengl::renderables
