#pragma once

#include <memory>

#include "core/rendering/opengl/VertexBufferObject.h"

namespace core::rendering::opengl::renderables {

inline constexpr int kQuadVertexCount = 4;

/// A triangle strip of SurfaceVertex for the square of side 1 about the origin, which faces +z and
/// has the top of the texture at +y. All users in the current context's share group get the same
/// buffer, and it goes with the last of them. Throws without a current context.
std::shared_ptr<VertexBufferObject> unitQuadBuffer();

}  // namespace core::rendering::opengl::renderables
