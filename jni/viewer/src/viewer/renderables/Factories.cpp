/*
 * Builds renderables for a texture, for an empty rectangle and for a model file. The first two put
 * a material on a quad; the third reads the file into a model, and logs and returns null when that
 * fails.
 */
#include "viewer/renderables/Factories.h"

#include <cmath>

#include "core/model/loader/q3d/Q3DLoader.h"
#include "core/rendering/opengl/renderables/ModelRenderable.h"
#include "core/rendering/opengl/renderables/QuadRenderable.h"
#include "ostrium/io/FileReader.h"
#include "ostrium/log/Log.h"

namespace core::rendering::renderable {
namespace {

using opengl::renderables::ModelRenderable;
using opengl::renderables::QuadRenderable;
using zembrit::LogLevel;
using zembrit::LogMessage;
using zembrit::io::FileReader;

bool isUnset(float side) {
  // NaN equals nothing, not even 0 or itself, so it needs a test of its own. A negative side
  // counts as set.
  return side == 0 || std::isnan(side);
}

float aspectOf(const model::TextureBase* texture) {
  // A missing texture or one without a size is treated as square, which also avoids dividing by
  // zero.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return 1;
  return static_cast<float>(texture->width()) / static_cast<float>(texture->height());
}

}  // namespace

std::shared_ptr<AbstractRenderable> createTextureRenderable(
    const std::shared_ptr<model::TextureBase>& texture, const ShaderManagerPtr& shaderManager,
    bool premultipliedAlpha, float width, float height) {
  const auto material = std::make_shared<model::MaterialBase>();
  material->texture_ = texture;
  if (premultipliedAlpha) material->blendMode_ = model::BlendMode::Premultiplied;
  // One unset side replaces both: a width of 3 with a height of 0 and a 200 x 100 texture gives 2
  // x 1, and the 3 is dropped.
  if (isUnset(width) || isUnset(height)) {
    width = aspectOf(texture.get());
    height = 1;
  }
  return std::make_shared<QuadRenderable>(width, height, material, shaderManager);
}

std::shared_ptr<AbstractRenderable> createEmptyRenderable(const ShaderManagerPtr& shaderManager,
                                                          float width, float height) {
  const auto material = std::make_shared<model::MaterialBase>();
  material->diffuse_ = {0, 0, 0, 0};
  // The sides are used as given; unlike for a texture, 0 or NaN gets no default here.
  return std::make_shared<QuadRenderable>(width, height, material, shaderManager);
}

std::shared_ptr<AbstractRenderable> createModelRenderable(const std::string& path,
                                                          const ShaderManagerPtr& shaderManager) {
  FileReader reader(path);
  if (!reader.isValid()) {
    LogMessage(LogLevel::Error) << "Could not open model file " << path;
    return nullptr;
  }
  const auto model = std::make_shared<model::Model>();
  try {
    // Loading may throw with the model half filled. The catch then returns null, so the caller
    // never gets a partial model. Exceptions of other kinds, such as std::bad_alloc, pass through
    // to the caller.
    model::loader::q3d::Q3DLoader<FileReader>().load(reader, *model);
  } catch (const std::runtime_error& error) {
    LogMessage(LogLevel::Error) << "Could not read model data from " << path
                                << "; reason: " << error.what();
    return nullptr;
  }
  return std::make_shared<ModelRenderable>(model, shaderManager);
}

}  // namespace core::rendering::renderable
