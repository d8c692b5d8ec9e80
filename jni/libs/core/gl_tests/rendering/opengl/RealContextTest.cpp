#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/rendering/opengl/GLContext.h"
#include "core/rendering/opengl/RealContext.h"
#include "host/GLSurface.h"

namespace core::rendering::opengl {
namespace {

// EGL hands a dead context's handle to the next one it makes, which may be another GL user's on a
// thread of its own: there it must not pass for the engine's.
TEST(RealContextTest, IsTheEnginesOnlyOnAThreadWhereAGLContextWasCurrentInItOrItWasHandedOver) {
  const host::GLSurface surface(1, 1);
  std::thread([&] {
    surface.makeCurrent();
    EXPECT_FALSE(isRealContextRemembered()) << "before";
    std::make_shared<GLContext>()->setCurrent(false);
    EXPECT_TRUE(isRealContextRemembered()) << "once a GLContext was current in it";
    host::GLSurface::releaseCurrent();
    EXPECT_FALSE(isRealContextRemembered()) << "without a real context";
  }).join();
  std::thread([&] {
    surface.makeCurrent();
    EXPECT_FALSE(isRealContextRemembered()) << "on another thread";
    rememberRealContext();
    EXPECT_TRUE(isRealContextRemembered()) << "handed over";
    host::GLSurface::releaseCurrent();
  }).join();
}

}  // namespace
}  // namespace core::rendering::opengl
