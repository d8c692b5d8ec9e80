#include <GLES2/gl2.h>
#include <gmock/gmock.h>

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

}  // namespace
}  // namespace testkit
