/*
 * Draws the faces of one material, with the material and shader program chosen separately for each
 * node. Queueing finds or makes the node's data, brings it up to date with the item's material
 * modifiers, and sorts by the result. Drawing looks the same data up again and uses it as queueing
 * left it, so an item has to be queued before it can be drawn. The vertex and index buffers are
 * shared with the other meshes of the model.
 */
#include "core/rendering/opengl/renderables/MeshRenderable.h"

#include <optional>
#include <tuple>

#include "core/rendering/opengl/MaterialOverrides.h"
#include "core/scenegraph/Node.h"
#include "core/scenegraph/RenderQueue.h"

namespace core::rendering::opengl::renderables {
namespace {

using model::MaterialBase;
using scenegraph::modifiers::MaterialModifier;
using Options = RenderingMaterial::Program::Options;

/// Empty when no modifier of the item overrides anything of this material.
std::optional<MaterialBase> overridden(const MaterialBase& material,
                                       const scenegraph::FrameItem& item) {
  MaterialOverride merged;
  bool isOverridden = false;
  for (const MaterialModifier* modifier : item.modifiers.ofKind<MaterialModifier>()) {
    const MaterialOverride value = modifier->value();
    // Overrides are matched by material name. `|=` does not short-circuit, so each matching
    // override is merged, even after an earlier one has counted.
    if (value.material.name_ == material.name_)
      isOverridden |= mergeMaterialOverride(value, merged);
  }
  if (!isOverridden) return std::nullopt;
  MaterialBase result = material;
  applyMaterialOverride(merged, result);
  return result;
}

// The fields whose change makes `update` choose a new material and program. A field that affects
// drawing but is not listed would keep its old value on screen. The tuple holds references, so the
// material must outlive it.
auto appearanceOf(const MaterialBase& m) {
  return std::tie(m.texture_, m.ambient_, m.diffuse_, m.specular_, m.shininess_, m.useBlending_,
                  m.blendMode_, m.lightingMode_, m.billboard_, m.doubleSided_);
}

Options optionsFor(const RenderingMaterial& material, std::uint64_t timestamp) {
  Options options = material.shaderOptions(timestamp);
  if (material.textureProvider() && material.getTexture(timestamp)->needsAlphaTest()) {
    // `render` sets the reference value for programs built with this option.
    options.alphaTest = true;
    options.alphaFunc = Options::AlphaFunc::Greater;
  }
  return options;
}

}  // namespace

MeshRenderable::MeshRenderable(const MeshRange& range, const MaterialBase& material,
                               std::shared_ptr<VertexBufferObject> vertexBuffer,
                               std::shared_ptr<VertexBufferObject> indexBuffer,
                               std::shared_ptr<shaders::GenericShaderManager> shaderManager)
    : range_(range),
      renderingMaterial_(std::make_shared<RenderingMaterial>(material)),
      vertexBuffer_(std::move(vertexBuffer)),
      indexBuffer_(std::move(indexBuffer)),
      shaderManager_(std::move(shaderManager)) {}

std::shared_ptr<MeshRenderable::NodeLocalData> MeshRenderable::dataIn(
    const zembrit::util::LocalStorage& storage) const {
  // The cast holds because only `queueForRendering` stores under this key, and it stores a
  // NodeLocalData. Before the first queueing at a node the result is empty.
  return std::static_pointer_cast<NodeLocalData>(storage.get(localDataKey_));
}

void MeshRenderable::queueForRendering(RenderQueue& queue,
                                       const std::shared_ptr<Frame::Item>& item) {
  zembrit::util::LocalStorage& storage = *item->node->localStorage();
  std::shared_ptr<NodeLocalData> data = dataIn(storage);
  if (!data) {
    data = std::make_shared<NodeLocalData>();
    storage.set(localDataKey_, data);
  }
  // This must come before the sort key, which reads the material and program chosen here. The
  // program is null when there is no shader manager.
  update(*data, *item, queue.parameters.timestamp);
  const SortKey key = data->renderingMaterial_->sortKey(queue.parameters, *item, range_.bounds,
                                                        data->program_.get());
  queue.queue(shared_from_this(), key, item);
}

void MeshRenderable::update(NodeLocalData& data, const Frame::Item& item,
                            std::uint64_t timestamp) const {
  const MaterialBase& own = renderingMaterial_->material();
  const std::optional<MaterialBase> other = overridden(own, item);
  // A program is only ever set after a material, so this test also guards the dereference that
  // follows. After a reset it fails, and the data is made anew.
  if (data.program_ &&
      appearanceOf(data.renderingMaterial_->material()) == appearanceOf(other ? *other : own)) {
    return;
  }
  // Cleared first: if a later step throws, the next queueing starts over instead of pairing the
  // old program with the new material.
  data.program_.reset();
  data.renderingMaterial_ =
      other ? std::make_shared<RenderingMaterial>(*other) : renderingMaterial_;
  // The material is already set, so the mesh can still be sorted and queued; `render` then stops
  // at the missing program.
  if (!shaderManager_) return;
  data.program_ = shaderManager_->program(optionsFor(*data.renderingMaterial_, timestamp));
}

void MeshRenderable::queueVisibilityObservers(VisibilityQueue& queue,
                                              const std::shared_ptr<Frame::Item>& item) {
  const auto data = dataIn(*item->node->localStorage());
  if (data && data->renderingMaterial_ && data->renderingMaterial_->textureProvider()) {
    data->renderingMaterial_->textureProvider()->queueVisibilityObservers(queue, item);
  }
}

void MeshRenderable::render(const Frame::Parameters& parameters, const Frame::Item& item) {
  const auto context = GLContext::current();
  const auto data = dataIn(*item.node->localStorage());
  // A reset between queueing and drawing takes the program and the vertex buffer away, so both are
  // checked again here.
  if (!context || !data || !data->program_ || !vertexBuffer_) return;

  context->depthMask(true);
  context->setDepthTestEnabled(true);
  // The offsets in kSurfaceLayout count from the start of the bound vertex buffer, so it is bound
  // before `apply` sets up the attributes.
  vertexBuffer_->bind();
  RenderingMaterial::Program& program = *data->program_;
  program.link();
  data->renderingMaterial_->apply(kSurfaceLayout, parameters.timestamp, parameters.projectionMatrix,
                                  parameters.viewMatrix * item.world, parameters.viewMatrix,
                                  *context, program, opacityOf(item), brightnessOf(item));
  if (program.options().alphaTest) program.setAlphaTestReference(kAlphaTestReference);
  drawFaces();
}

void MeshRenderable::drawFaces() const {
  if (indexBuffer_) {
    indexBuffer_->bind();
    // glDrawElements takes an offset in bytes into the bound index buffer, so firstIndex 300
    // becomes 1200. glDrawArrays below counts in vertices instead.
    const std::uintptr_t offset = sizeof(GLuint) * range_.firstIndex;
    glDrawElements(GL_TRIANGLES, 3 * range_.faceCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
  } else {
    glDrawArrays(GL_TRIANGLES, range_.firstVertex, 3 * range_.faceCount);
  }
}

void MeshRenderable::reset() {
  vertexBuffer_.reset();
  indexBuffer_.reset();
  // The programs live in the storage of each node that the mesh was queued for, so dropping the
  // mesh's own members would not release them.
  for (const auto& storage : localDataKey_.storages()) {
    if (const auto data = dataIn(*storage)) data->program_.reset();
  }
}

}  // namespace core::rendering::opengl::renderables
