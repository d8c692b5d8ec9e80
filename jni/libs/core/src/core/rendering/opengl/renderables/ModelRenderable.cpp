/*
 * Packs a model into GL buffers when it is first queued, then passes each queueing on to one
 * MeshRenderable per material. These sort and draw on their own, so the model itself draws
 * nothing.
 */
#include "core/rendering/opengl/renderables/ModelRenderable.h"

#include "ostrium/log/Failure.h"

namespace core::rendering::opengl::renderables {
namespace {

template <typename T>
std::shared_ptr<VertexBufferObject> upload(GLenum target, const std::vector<T>& values) {
  auto buffer = std::make_shared<VertexBufferObject>(values.data(), values.size() * sizeof(T),
                                                     target, GL_STATIC_DRAW);
  buffer->unbind();
  return buffer;
}

}  // namespace

ModelRenderable::ModelRenderable(std::shared_ptr<model::Model> model,
                                 std::shared_ptr<shaders::GenericShaderManager> shaderManager,
                                 const std::shared_ptr<GLContext>& context)
    : GLRenderable(context), model_(std::move(model)), shaderManager_(std::move(shaderManager)) {
  // Checked here because `initialize` runs later and dereferences the model unchecked.
  if (!model_) throwLoggedRuntimeError("ModelRenderable: no model");
}

// The meshes go whole and untouched: a frame that has queued them may be drawing them right now.
ModelRenderable::~ModelRenderable() {
  queueDestruction(std::move(meshes_));
}

void ModelRenderable::initialize() {
  // OpenGL ES 2 needs this extension for 32-bit indices. Without it each corner gets its own
  // vertex and no index buffer is made.
  const bool indexed = GLContext::isExtensionSupported("GL_OES_element_index_uint");
  const MeshBuffers packed = buildMeshBuffers(*model_, indexed);
  const auto vertexBuffer = upload(GL_ARRAY_BUFFER, packed.vertices);
  const auto indexBuffer = indexed ? upload(GL_ELEMENT_ARRAY_BUFFER, packed.indices) : nullptr;
  for (const MeshRange& range : packed.ranges) {
    // A range without a material makes `at` throw. GLRenderable logs that, and the meshes made so
    // far stay undrawn.
    meshes_.push_back(std::make_shared<MeshRenderable>(range,
                                                       model_->materials.at(range.materialIndex),
                                                       vertexBuffer, indexBuffer, shaderManager_));
  }
  bounds_.set(packed.bounds);
}

void ModelRenderable::dropGLObjects() {
  // A queue may still hold these meshes after the list is cleared; once reset, their `render`
  // returns early.
  for (const auto& mesh : meshes_) mesh->reset();
  meshes_.clear();
}

void ModelRenderable::queueForRendering(RenderQueue& queue,
                                        const std::shared_ptr<Frame::Item>& item) {
  if (!ensureInitialized()) return;
  for (const auto& mesh : meshes_) mesh->queueForRendering(queue, item);
}

}  // namespace core::rendering::opengl::renderables
