/*
 * Checks what GL names do where no real context is current: generating one yields 0, while
 * deletions and posted tasks stay queued until runPendingTasks runs with the surface current
 * again.
 */
#include <gmock/gmock.h>

#include <thread>

#include "core/rendering/opengl/GLName.h"
#include "core/rendering/opengl/Texture.h"
#include "testkit/GLCallsWithoutContext.h"
#include "testkit/GLTest.h"

namespace core::rendering::opengl {
namespace {

using testing::IsEmpty;
using testkit::GLCallsWithoutContext;

TEST(GLNameWithoutContextTest, IsNoneAndCallsNoGL) {
  const GLCallsWithoutContext calls;
  std::thread([] {
    for (const GLName::Kind kind :
         {GLName::Kind::Framebuffer, GLName::Kind::Renderbuffer, GLName::Kind::Buffer,
          GLName::Kind::Texture, GLName::Kind::Program}) {
      EXPECT_EQ(GLName::generate(kind).get(), 0u);
    }
  }).join();
  EXPECT_THAT(calls.names(), IsEmpty());
}

class WithoutRealContextTest : public testkit::GLTest {};

// The thread's GLContext stays current, as on a render thread whose surface has gone.
TEST_F(WithoutRealContextTest, DeletionsAndTasksWaitForTheRealContext) {
  auto texture = std::make_unique<Texture>(GL_LINEAR, GL_LINEAR);
  // GL counts a generated name as a texture only once it has been bound, so without the upload
  // glIsTexture could not tell a waiting deletion from a finished one.
  texture->upload({1, 1, util::PixelFormat::X8X8X8X8});
  const GLuint name = texture->name();
  bool ran = false;
  const GLCallsWithoutContext calls;
  host::GLSurface::releaseCurrent();
  texture.reset();
  context()->postInitializationTask([&] {
    ran = true;
    glFlush();
  });
  // Must leave both the deletion and the task queued: the same call below, with the surface
  // current, then carries them out.
  context()->runPendingTasks();
  const auto names = calls.names();
  canvas->surface.makeCurrent();
  EXPECT_THAT(names, IsEmpty());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(glIsTexture(name));
  context()->runPendingTasks();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(glIsTexture(name));
}

}  // namespace
}  // namespace core::rendering::opengl
