/*
 * Makes a surface current, then builds the engine's context on it and clears it.
 */
#include "testkit/GLCanvas.h"

namespace testkit {

GLCanvas::GLCanvas(int width, int height, const GLCanvas* shareWith)
    : surface(width, height, shareWith ? &shareWith->surface : nullptr) {
  surface.makeCurrent();
  context = std::make_shared<core::rendering::opengl::GLContext>();
  context->setCurrent(true);
  clear({0, 0, 0, 0});
}

GLCanvas::~GLCanvas() {
  context->clearCurrent(true);
}

void GLCanvas::clear(const core::util::Color& color) {
  // glClear obeys the write masks, so a mask left off would keep old colour or depth.
  context->colorMask(true, true, true, true);
  context->depthMask(true);
  glClearColor(color[0], color[1], color[2], color[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace testkit
