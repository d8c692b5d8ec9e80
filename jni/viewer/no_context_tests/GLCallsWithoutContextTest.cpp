/*
 * Checks which GL calls two recorders pick up, one listening to threads with no context, the other
 * to a single given context. Each scenario makes calls on two threads and compares the recorded
 * names in call order.
 */
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "testkit/GLCallsWithoutContext.h"
#include "testkit/GLCanvas.h"

namespace testkit {
namespace {

using testing::ElementsAre;

TEST(GLCallsWithoutContextTest, CountsTheCallsOfThreadsWithoutAContextAlone) {
  const GLCallsWithoutContext calls;
  const GLCanvas canvas;
  glGetError();
  std::thread([] {
    glGetError();
    glFlush();
  }).join();
  EXPECT_THAT(calls.names(), ElementsAre("glGetError", "glFlush"));
}

TEST(GLCallsInContextTest, CountsTheCallsInThatContextAlone) {
  const GLCanvas canvas;
  const host::GLSurface other(1, 1);
  const GLCallsWithoutContext withoutContext;
  const GLCallsInContext inCanvas(eglGetCurrentContext());
  std::optional<GLCallsInContext> inOther;
  std::thread([&] {
    other.makeCurrent();
    // Emplaced here because eglGetCurrentContext answers for the calling thread; the optional
    // outlives the thread, so its names can be read after the join.
    inOther.emplace(eglGetCurrentContext());
    glGetError();
    glFlush();
    host::GLSurface::releaseCurrent();
    // With the context released, this call counts for withoutContext alone.
    glFinish();
  }).join();
  glGetError();
  EXPECT_THAT(inOther->names(), ElementsAre("glGetError", "glFlush"));
  EXPECT_THAT(inCanvas.names(), ElementsAre("glGetError"));
  EXPECT_THAT(withoutContext.names(), ElementsAre("glFinish"));
}

}  // namespace
}  // namespace testkit
