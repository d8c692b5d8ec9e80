/*
 * Draws a changing set of points as textured sprites in one GL_POINTS call. Each point has a slot,
 * whose number is also its place in the vertex buffer, and the index buffer lists the slots in
 * use. Adding, updating and removing only change the CPU side under `mutex_` and set dirty flags.
 * The next draw uploads what has changed and then draws.
 */
#include "core/rendering/opengl/renderables/PointSpritesRenderable.h"

#include <algorithm>
#include <array>

#include "core/rendering/opengl/renderables/Drawing.h"
#include "core/scenegraph/RenderQueue.h"
#include "ostrium/log/Failure.h"

namespace core::rendering::opengl::renderables {
namespace {

constexpr int kPositionFloats = 3;
constexpr int kMatrixFloats = 16;
constexpr int kFloatBytes = sizeof(float);

/// The position, then the size and the matrix where they are wanted.
VertexLayout layoutFor(bool withTextureMatrix, bool withPointSize) {
  // With both extras the size is at byte 12, the matrix at 16, and the stride is 80. With the
  // matrix alone it is at 12 and the stride is 76. `uploadVertex` must write in the same order.
  VertexLayout layout{.stride = kPositionFloats * kFloatBytes};
  if (withPointSize) {
    layout.pointSize = layout.stride;
    layout.stride += kFloatBytes;
  }
  if (withTextureMatrix) {
    layout.textureMatrix = layout.stride;
    layout.stride += kMatrixFloats * kFloatBytes;
  }
  return layout;
}

// A null pointer only reserves the space. The contents are undefined until `updateData` fills
// them.
std::shared_ptr<VertexBufferObject> dynamicBuffer(GLenum target, std::size_t bytes) {
  auto buffer = std::make_shared<VertexBufferObject>(nullptr, bytes, target, GL_DYNAMIC_DRAW);
  buffer->unbind();
  return buffer;
}

}  // namespace

PointSpritesRenderable::PointSpritesRenderable(
    int capacity, bool perVertexTextureMatrix, bool perVertexPointSize,
    std::shared_ptr<model::MaterialBase> material,
    std::shared_ptr<shaders::GenericShaderManager> shaderManager,
    const std::shared_ptr<GLContext>& context)
    : GLRenderable(context),
      perVertexTextureMatrix_(perVertexTextureMatrix),
      perVertexPointSize_(perVertexPointSize),
      layout_(layoutFor(perVertexTextureMatrix, perVertexPointSize)),
      material_(std::move(material)),
      shaderManager_(std::move(shaderManager)) {
  if (!material_) throwLoggedRuntimeError("PointSpritesRenderable: no material");
  // Slot numbers go to GL as GLushort, so kMaxCapacity must not exceed 65536.
  if (capacity < 0 || capacity > kMaxCapacity) {
    throwLoggedRuntimeError("PointSpritesRenderable: illegal capacity");
  }
  // The size stays fixed from here on, which lets `initialize` read it without the lock.
  points_.resize(capacity);
  for (int index = 0; index < capacity; ++index) freeIndices_.insert(freeIndices_.end(), index);
}

PointSpritesRenderable::~PointSpritesRenderable() {
  queueDestruction(std::move(renderingMaterial_), std::move(program_), std::move(vertexBuffer_),
                   std::move(indexBuffer_));
}

// Returns kNoSlot when all slots are taken. Otherwise the slot stays with the point until
// `removePoint`, after which it can be given to another.
int PointSpritesRenderable::addPoint(const Point& point) {
  const std::lock_guard lock(mutex_);
  if (freeIndices_.empty()) return kNoSlot;
  const int index = *freeIndices_.begin();
  usedIndices_.insert(freeIndices_.extract(index));
  indicesDirty_ = true;
  store(index, point);
  return index;
}

PointSpritesRenderable::Point PointSpritesRenderable::point(int index) const {
  const std::lock_guard lock(mutex_);
  // A slot not in use gives a default point, not the values left by its last owner.
  return usedIndices_.contains(index) ? points_[index].point : Point();
}

void PointSpritesRenderable::updatePoint(int index, const Point& point) {
  const std::lock_guard lock(mutex_);
  if (usedIndices_.contains(index)) store(index, point);
}

void PointSpritesRenderable::removePoint(int index) {
  const std::lock_guard lock(mutex_);
  if (!usedIndices_.contains(index)) return;
  // The old vertex stays in the buffer, but no index refers to it after the next upload. A reused
  // slot is marked dirty by `store`, so the old values are not drawn.
  freeIndices_.insert(usedIndices_.extract(index));
  indicesDirty_ = true;
  // Removal can shrink the box, which cannot be worked out from the old box alone, so it is
  // computed afresh when next asked for.
  bounds_.reset();
}

// The caller holds `mutex_`. The index list is left alone, since an update keeps the same slot;
// `addPoint` marks it dirty itself.
void PointSpritesRenderable::store(int index, const Point& point) {
  points_[index] = {point, true};
  verticesDirty_ = true;
  bounds_.reset();
}

scenegraph::AABB PointSpritesRenderable::aabb(const Frame::Parameters&, const Frame::Item&) const {
  const std::lock_guard lock(mutex_);
  if (!bounds_) {
    bounds_ = scenegraph::AABB();
    // Covers the positions only; the size of the sprites is not added.
    for (const int index : usedIndices_) bounds_->include(points_[index].point.position);
  }
  return *bounds_;
}

void PointSpritesRenderable::initialize() {
  renderingMaterial_ = std::make_shared<RenderingMaterial>(*material_);
  vertexBuffer_ = dynamicBuffer(GL_ARRAY_BUFFER, points_.size() * layout_.stride);
  indexBuffer_ = dynamicBuffer(GL_ELEMENT_ARRAY_BUFFER, points_.size() * sizeof(GLushort));

  const std::lock_guard lock(mutex_);
  // The new buffers have no contents yet, so all points in use must go up again, also those
  // uploaded before a reset.
  for (const int index : usedIndices_) points_[index].dirty = true;
  indicesDirty_ = verticesDirty_ = true;
}

// The points and their slots are kept, so after a reset the same points are drawn again from new
// buffers.
void PointSpritesRenderable::dropGLObjects() {
  renderingMaterial_.reset();
  program_.reset();
  vertexBuffer_.reset();
  indexBuffer_.reset();
}

void PointSpritesRenderable::queueForRendering(RenderQueue& queue,
                                               const std::shared_ptr<Frame::Item>& item) {
  if (!ensureInitialized()) return;
  // The program is the one of the last draw, and null before the first, because `programAt` picks
  // it only while drawing.
  queue.queue(shared_from_this(),
              renderingMaterial_->sortKey(queue.parameters, *item, {}, program_.get()), item);
}

// The count is taken under the same lock as the upload, so it fits the index list on the GPU even
// if points are added or removed right after.
int PointSpritesRenderable::uploadChanges() {
  const std::lock_guard lock(mutex_);
  if (std::exchange(verticesDirty_, false)) {
    for (const int index : usedIndices_) {
      if (std::exchange(points_[index].dirty, false)) uploadVertex(index);
    }
  }
  if (std::exchange(indicesDirty_, false)) {
    // Slots 0, 2 and 5 in use give three indices at the front of the buffer. Older entries behind
    // them may remain, as the draw call stops at the count.
    const std::vector<GLushort> indices(usedIndices_.begin(), usedIndices_.end());
    indexBuffer_->updateData(0, indices.data(), indices.size() * sizeof(GLushort));
  }
  return static_cast<int>(usedIndices_.size());
}

void PointSpritesRenderable::uploadVertex(int index) {
  const Point& point = points_[index].point;
  // Has room for the largest layout, 20 floats. Only the first `stride` bytes are uploaded, so
  // parts that are not wanted take no space in the buffer.
  std::array<float, kPositionFloats + 1 + kMatrixFloats> vertex{};
  float* next = std::copy_n(point.position.data(), kPositionFloats, vertex.data());
  if (perVertexPointSize_) *next++ = point.spriteSize;
  if (perVertexTextureMatrix_) std::copy_n(point.textureMatrix.data(), kMatrixFloats, next);
  const std::size_t stride = layout_.stride;
  // At a stride of 80, slot 3 starts at byte 240.
  vertexBuffer_->updateData(index * stride, vertex.data(), stride);
}

RenderingMaterial::Program& PointSpritesRenderable::programAt(std::uint64_t timestamp) {
  auto options = renderingMaterial_->shaderOptions(timestamp);
  // The vertices carry no texture coordinates, so the coordinate array is switched off below, and
  // `render` supplies a texture matrix for the whole draw.
  options.pointSprites = options.textureMatrix = true;
  options.perVertexPointSize = perVertexPointSize_;
  options.perVertexTextureMatrix = perVertexTextureMatrix_;
  options.texCoordArray = false;
  // A sprite has no normal to be lit by, and faces the viewer as it is.
  options.normalArray = options.perVertexLighting = options.billboard = false;
  options.light0Directional = options.light0Point = false;
  // The layout has no colour per vertex either.
  options.uniformColor = true;

  // Asked for at each draw, since the material's options depend on the timestamp. Keeping the
  // result gives the next queueing a program to sort by.
  program_ = shaderManager_->program(options);
  program_->link();
  return *program_;
}

void PointSpritesRenderable::render(const Frame::Parameters& parameters, const Frame::Item& item) {
  const auto context = GLContext::current();
  // A reset may have come since queueing, so the GL objects are made again here if need be. This
  // has to happen before `uploadChanges`, which writes to the buffers.
  if (!context || !shaderManager_ || !ensureInitialized()) return;
  const int count = uploadChanges();
  if (count == 0) return;

  // Sprites neither test nor write depth, so they cover what was drawn before them and hide
  // nothing drawn later.
  context->depthMask(false);
  context->setDepthTestEnabled(false);
  vertexBuffer_->bind();
  indexBuffer_->bind();
  RenderingMaterial::Program& program = programAt(parameters.timestamp);
  renderingMaterial_->apply(layout_, parameters.timestamp, parameters.projectionMatrix,
                            parameters.viewMatrix * item.world, parameters.viewMatrix, *context,
                            program, opacityOf(item), brightnessOf(item));
  program.setTextureMatrix(textureMatrix_.get());
  // With a size per vertex the program reads it from the buffer, and needs no common one.
  if (!perVertexPointSize_) program.setPointSize(pointSize_);
  // The null pointer means offset 0 in the bound index buffer.
  glDrawElements(GL_POINTS, count, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace core::rendering::opengl::renderables
