/*
 * Draws one textured rectangle from a unit square shared by the whole share group, so the size is
 * not in the vertices but enters at each draw. An item comes in through queueForRendering, which
 * readies the GL objects and asks the material for a sort key; render then draws it with the
 * program that fits the frame's timestamp. dropGLObjects lets go of all GL members; initialize
 * makes the material and the buffer again, and programAt fetches the program.
 */
#include "core/rendering/opengl/renderables/QuadRenderable.h"

#include "core/rendering/opengl/renderables/Drawing.h"
#include "core/rendering/opengl/renderables/UnitQuad.h"
#include "core/scenegraph/RenderQueue.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"
#include "ostrium/log/Failure.h"

namespace core::rendering::opengl::renderables {

using scenegraph::modifiers::DepthMaskModifier;

QuadRenderable::QuadRenderable(float width, float height,
                               std::shared_ptr<model::MaterialBase> material,
                               std::shared_ptr<shaders::GenericShaderManager> shaderManager,
                               const std::shared_ptr<GLContext>& context)
    : GLRenderable(context),
      size_({width, height}),
      material_(std::move(material)),
      shaderManager_(std::move(shaderManager)) {
  if (!material_) throwLoggedRuntimeError("QuadRenderable: no material");
}

QuadRenderable::~QuadRenderable() {
  queueDestruction(std::move(renderingMaterial_), std::move(program_), std::move(vertexBuffer_));
}

void QuadRenderable::initialize() {
  renderingMaterial_ = std::make_shared<RenderingMaterial>(*material_);
  vertexBuffer_ = unitQuadBuffer();
}

void QuadRenderable::dropGLObjects() {
  program_.reset();
  renderingMaterial_.reset();
  vertexBuffer_.reset();
}

scenegraph::AABB QuadRenderable::aabb(const Frame::Parameters&, const Frame::Item&) const {
  const Size size = size_.get();
  // Needs no GL object, so the box also holds before the first initialization.
  return rectangleBox(size.width, size.height);
}

void QuadRenderable::queueForRendering(RenderQueue& queue,
                                       const std::shared_ptr<Frame::Item>& item) {
  if (!ensureInitialized()) return;
  // The centre of the empty box is the origin, as the quad's is.
  SortKey key = renderingMaterial_->sortKey(queue.parameters, *item, {}, program_.get());
  applyDepthGroup(*item, key);
  queue.queue(shared_from_this(), key, item);
}

void QuadRenderable::queueVisibilityObservers(VisibilityQueue& queue,
                                              const std::shared_ptr<Frame::Item>& item) {
  // Before initialize and after dropGLObjects there is no rendering material, and nothing is
  // queued.
  if (renderingMaterial_ && renderingMaterial_->textureProvider()) {
    renderingMaterial_->textureProvider()->queueVisibilityObservers(queue, item);
  }
}

// The options of a video change while it plays.
RenderingMaterial::Program& QuadRenderable::programAt(std::uint64_t timestamp) {
  const auto options = renderingMaterial_->shaderOptions(timestamp);
  // The manager takes a lock, so it is asked only when the options differ from those of the last
  // draw.
  if (!program_ || program_->options() != options) program_ = shaderManager_->program(options);
  // Needed for a kept program too, since the manager's clear releases programs that are still held
  // here.
  program_->link();
  return *program_;
}

void QuadRenderable::render(const Frame::Parameters& parameters, const Frame::Item& item) {
  const auto context = GLContext::current();
  if (!context || !shaderManager_ || !ensureInitialized()) return;

  const float opacity = opacityOf(item);
  const auto writesDepth = item.modifiers.collapsedValue<DepthMaskModifier>();
  // A modifier on the item decides first. Otherwise only an opaque quad writes depth, so that
  // things behind a transparent one can still be drawn after it.
  context->depthMask(writesDepth
                         ? *writesDepth
                         : !renderingMaterial_->isTransparent(parameters.timestamp, opacity));
  context->setDepthTestEnabled(true);
  vertexBuffer_->bind();

  RenderingMaterial::Program& program = programAt(parameters.timestamp);
  const bool isBillboard = program.options().billboard;
  const Size size = size_.get();
  Eigen::Matrix4f modelView = parameters.viewMatrix * item.world;
  // Scaling columns 0 and 1 equals a scale matrix on the right: at size 2 by 3 the corner (0.5,
  // 0.5) lands at (1, 1.5) in the node's space. A billboard gets its size through the program
  // instead.
  if (!isBillboard) {
    modelView.col(0) *= size.width;
    modelView.col(1) *= size.height;
  }
  renderingMaterial_->apply(kSurfaceLayout, parameters.timestamp, parameters.projectionMatrix,
                            modelView, parameters.viewMatrix, *context, program, opacity,
                            brightnessOf(item));
  if (isBillboard) program.setBillboardSize({size.width, size.height, 0, 0});
  glDrawArrays(GL_TRIANGLE_STRIP, 0, kQuadVertexCount);
}

}  // namespace core::rendering::opengl::renderables
