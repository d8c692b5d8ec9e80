#pragma once

#include <memory>
#include <string>

#include "core/model/TextureBase.h"
#include "core/rendering/opengl/shaders/GenericShaderManager.h"
#include "core/scenegraph/AbstractRenderable.h"

// The content that Java asks for. Nothing here needs a GL context, and the manager may be empty.

namespace core::rendering::renderable {

using ShaderManagerPtr = std::shared_ptr<opengl::shaders::GenericShaderManager>;

/// A quad that shows the texture, which may be empty. When a side is 0 or NaN, the quad is one unit
/// high and has the texture's shape, or is square if that has no size.
std::shared_ptr<AbstractRenderable> createTextureRenderable(
    const std::shared_ptr<model::TextureBase>& texture, const ShaderManagerPtr& shaderManager,
    bool premultipliedAlpha, float width, float height);

/// A quad that is wholly transparent.
std::shared_ptr<AbstractRenderable> createEmptyRenderable(const ShaderManagerPtr& shaderManager,
                                                          float width, float height);

/// From a Q3D file. Logs why it could not be read, and is empty then.
std::shared_ptr<AbstractRenderable> createModelRenderable(const std::string& path,
                                                          const ShaderManagerPtr& shaderManager);

}  // namespace core::rendering::renderable
