#include "core/rendering/opengl/Renderer.h"

#include "core/rendering/opengl/GLContext.h"
#include "core/scenegraph/RenderQueue.h"

namespace core::rendering::opengl {
namespace {

// glClear obeys the write masks, which the last draw may have left off.
void clearFor(const RenderQueue& queue, GLContext& context) {
  GLbitfield buffers = 0;
  if (queue.clearColor) {
    context.colorMask(true, true, true, true);
    buffers |= GL_COLOR_BUFFER_BIT;
  }
  if (queue.clearDepth) {
    context.depthMask(true);
    buffers |= GL_DEPTH_BUFFER_BIT;
  }
  if (buffers != 0) glClear(buffers);
}

}  // namespace

void Renderer::render(const std::vector<std::shared_ptr<RenderQueue>>& queues) {
  for (const auto& queue : queues) {
    clearFor(*queue, *GLContext::requireCurrent());
    queue->render();
  }
}

}  // namespace core::rendering::opengl
