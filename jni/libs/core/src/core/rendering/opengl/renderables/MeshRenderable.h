#pragma once

#include <memory>

#include "core/rendering/opengl/RenderingMaterial.h"
#include "core/rendering/opengl/VertexBufferObject.h"
#include "core/rendering/opengl/renderables/MeshBuffers.h"
#include "core/scenegraph/AbstractRenderable.h"
#include "ostrium/util/LocalStorage.h"

namespace core::rendering::opengl::renderables {

/// The faces of a model that have one material. It sorts on its own, always writes depth, and obeys
/// the material modifiers of each node that it is drawn for.
class MeshRenderable : public AbstractRenderable {
 public:
  /// `indexBuffer` may be empty. With an empty manager it can be picked, but draws nothing.
  MeshRenderable(const MeshRange& range, const model::MaterialBase& material,
                 std::shared_ptr<VertexBufferObject> vertexBuffer,
                 std::shared_ptr<VertexBufferObject> indexBuffer,
                 std::shared_ptr<shaders::GenericShaderManager> shaderManager);

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  scenegraph::AABB aabb(const Frame::Parameters&, const Frame::Item&) const override {
    return range_.bounds;
  }
  void render(const Frame::Parameters& parameters, const Frame::Item& item) override;
  /// It draws no more: its model makes new meshes.
  void reset() override;
  void queueVisibilityObservers(VisibilityQueue& queue,
                                const std::shared_ptr<Frame::Item>& item) override;

 private:
  /// Kept by each node, and made anew only when the material in force there changes.
  struct NodeLocalData : zembrit::util::AbstractLocalData {
    std::shared_ptr<RenderingMaterial> renderingMaterial_;
    std::shared_ptr<RenderingMaterial::Program> program_;
  };

  std::shared_ptr<NodeLocalData> dataIn(const zembrit::util::LocalStorage& storage) const;
  void update(NodeLocalData& data, const Frame::Item& item, std::uint64_t timestamp) const;
  void drawFaces() const;

  const zembrit::util::LocalStorage::Key localDataKey_;
  const MeshRange range_;
  /// The model's own material, which all nodes without an override share.
  const std::shared_ptr<RenderingMaterial> renderingMaterial_;
  std::shared_ptr<VertexBufferObject> vertexBuffer_;
  std::shared_ptr<VertexBufferObject> indexBuffer_;
  const std::shared_ptr<shaders::GenericShaderManager> shaderManager_;
};

}  // namespace core::rendering::opengl::renderables
