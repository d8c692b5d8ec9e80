/*
 * Hands out one static vertex buffer for each share group, remembered only through weak references
 * under a mutex, so that the callers alone keep it alive.
 */
#include "core/rendering/opengl/renderables/UnitQuad.h"

#include <map>
#include <mutex>

#include "core/rendering/opengl/renderables/Drawing.h"

namespace core::rendering::opengl::renderables {
namespace {

// Strip order: bottom left, bottom right, top left, top right. The second texture coordinate is 0
// at the top.
constexpr SurfaceVertex kUnitQuad[kQuadVertexCount] = {{{-0.5f, -0.5f, 0}, {0, 0, 1}, {0, 1}},
                                                       {{0.5f, -0.5f, 0}, {0, 0, 1}, {1, 1}},
                                                       {{-0.5f, 0.5f, 0}, {0, 0, 1}, {0, 0}},
                                                       {{0.5f, 0.5f, 0}, {0, 0, 1}, {1, 0}}};

std::mutex unitQuadBuffersMutex;
// Ordered by owner, which stays stable for a key after its group has expired.
std::map<std::weak_ptr<GLContext::ShareGroup>, std::weak_ptr<VertexBufferObject>, std::owner_less<>>
    unitQuadBuffers;

}  // namespace

std::shared_ptr<VertexBufferObject> unitQuadBuffer() {
  const auto group = GLContext::requireCurrent()->shareGroup();
  const std::lock_guard lock(unitQuadBuffersMutex);
  std::erase_if(unitQuadBuffers, [](const auto& entry) { return entry.first.expired(); });

  std::weak_ptr<VertexBufferObject>& entry = unitQuadBuffers[group];
  std::shared_ptr<VertexBufferObject> buffer = entry.lock();
  // Somebody may still hold a lost buffer, so a successful lock is not enough.
  if (!buffer || buffer->isLost()) {
    entry = buffer = std::make_shared<VertexBufferObject>(kUnitQuad, sizeof kUnitQuad,
                                                          GL_ARRAY_BUFFER, GL_STATIC_DRAW);
    buffer->unbind();
  }
  return buffer;
}

}  // namespace core::rendering::opengl::renderables
