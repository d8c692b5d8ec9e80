#include "core/rendering/opengl/ContextMark.h"
#include "testkit/GLTest.h"

namespace core::rendering::opengl {
namespace {

using ContextMarkTest = testkit::GLTest;

/// Each made first in a context whose names start over, and so at the same numbers.
TEST_F(ContextMarkTest, FindsNoOtherMarkThatSitsAtItsNumber) {
  recreateSurface();
  ContextMark stale;
  ASSERT_TRUE(glIsRenderbuffer(1) && glIsFramebuffer(1));
  recreateSurface();
  ContextMark fresh;
  ASSERT_TRUE(glIsRenderbuffer(1) && glIsFramebuffer(1));
  const ContextMark::Found found = stale.find();
  EXPECT_FALSE(found.context || found.framebuffers || found.group);
  stale.release();
  EXPECT_TRUE(glIsRenderbuffer(1) && glIsFramebuffer(1));
  const ContextMark::Found own = fresh.find();
  EXPECT_TRUE(own.context && own.framebuffers && own.group);
  fresh.release();
  EXPECT_FALSE(glIsRenderbuffer(1) || glIsFramebuffer(1));
}

}  // namespace
}  // namespace core::rendering::opengl
