#pragma once

#include <memory>

#include "core/rendering/opengl/RenderingMaterial.h"
#include "core/rendering/opengl/VertexBufferObject.h"
#include "core/rendering/opengl/renderables/GLRenderable.h"
#include "ostrium/thread/Locked.h"

namespace core::rendering::opengl::renderables {

/// A rectangle about its node's origin that faces +z, with the top of its texture at +y. It never
/// uses the alpha test. Without a shader manager it can be picked, but draws nothing.
class QuadRenderable : public GLRenderable {
 public:
  /// Throws for an empty material, which must not change later.
  QuadRenderable(float width, float height, std::shared_ptr<model::MaterialBase> material,
                 std::shared_ptr<shaders::GenericShaderManager> shaderManager,
                 const std::shared_ptr<GLContext>& context = nullptr);
  ~QuadRenderable() override;

  /// For any thread.
  void setSize(float width, float height) { size_.set({width, height}); }

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  scenegraph::AABB aabb(const Frame::Parameters&, const Frame::Item&) const override;
  void render(const Frame::Parameters& parameters, const Frame::Item& item) override;
  /// Lets a video learn that it is on screen.
  void queueVisibilityObservers(VisibilityQueue& queue,
                                const std::shared_ptr<Frame::Item>& item) override;

 private:
  struct Size {
    float width;
    float height;
  };

  void initialize() override;
  void dropGLObjects() override;
  RenderingMaterial::Program& programAt(std::uint64_t timestamp);

  zembrit::thread::Locked<Size> size_;
  const std::shared_ptr<model::MaterialBase> material_;
  const std::shared_ptr<shaders::GenericShaderManager> shaderManager_;
  std::shared_ptr<RenderingMaterial> renderingMaterial_;
  /// That of the last draw.
  std::shared_ptr<RenderingMaterial::Program> program_;
  std::shared_ptr<VertexBufferObject> vertexBuffer_;
};

}  // namespace core::rendering::opengl::renderables
