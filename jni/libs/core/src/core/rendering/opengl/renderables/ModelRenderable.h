#pragma once

#include <memory>
#include <vector>

#include "core/model/Model.h"
#include "core/rendering/opengl/renderables/GLRenderable.h"
#include "core/rendering/opengl/renderables/MeshRenderable.h"
#include "ostrium/thread/Locked.h"

namespace core::rendering::opengl::renderables {

/// A 3D model. It packs the model into one pair of buffers, and queues a mesh for each material.
class ModelRenderable : public GLRenderable {
 public:
  using MeshRange = renderables::MeshRange;
  using MeshRenderable = renderables::MeshRenderable;

  /// Throws for an empty pointer as the model. A model without normals will be given some.
  ModelRenderable(std::shared_ptr<model::Model> model,
                  std::shared_ptr<shaders::GenericShaderManager> shaderManager,
                  const std::shared_ptr<GLContext>& context = nullptr);
  ~ModelRenderable() override;

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  /// Empty until it is first queued.
  scenegraph::AABB aabb(const Frame::Parameters&, const Frame::Item&) const override {
    return bounds_.get();
  }
  void render(const Frame::Parameters&, const Frame::Item&) override {}

 private:
  void initialize() override;
  void dropGLObjects() override;

  const std::shared_ptr<model::Model> model_;
  const std::shared_ptr<shaders::GenericShaderManager> shaderManager_;
  std::vector<std::shared_ptr<MeshRenderable>> meshes_;
  zembrit::thread::Locked<scenegraph::AABB> bounds_;
};

}  // namespace core::rendering::opengl::renderables
