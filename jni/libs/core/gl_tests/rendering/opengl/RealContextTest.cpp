#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/rendering/opengl/GLContext.h"
#include "core/rendering/opengl/RealContext.h"
#include "core/rendering/opengl/SteadyRealContext.h"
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

// Within one engine call EGL is asked once; a call out of the engine, or the call's end, may find
// another context current, or none, as the app's code may have made it so.
TEST(RealContextTest, IsAskedAnewAfterACallOutOfTheEngineAndAfterASteadyStretch) {
  const host::GLSurface surface(1, 1);
  const host::GLSurface other(1, 1);
  other.makeCurrent();
  const EGLContext otherHandle = eglGetCurrentContext();
  surface.makeCurrent();
  const EGLContext surfaceHandle = eglGetCurrentContext();
  {
    const SteadyRealContext steady;
    EXPECT_EQ(currentRealContextHandle(), surfaceHandle);
    host::GLSurface::releaseCurrent();
    SteadyRealContext::forgetAnswers();
    EXPECT_FALSE(hasCurrentRealContext()) << "after a call out";
    other.makeCurrent();
    SteadyRealContext::forgetAnswers();
    EXPECT_EQ(currentRealContextHandle(), otherHandle) << "after a call out";
  }
  surface.makeCurrent();
  EXPECT_EQ(currentRealContextHandle(), surfaceHandle) << "after the stretch";
  host::GLSurface::releaseCurrent();
}

// Java that the engine calls may make another context current and call the engine back before it
// returns: neither that call nor the one that called out may go by what the other saw.
TEST(RealContextTest, IsAskedAnewInAndAfterACallOutThatCallsTheEngineBack) {
  const host::GLSurface surface(1, 1);
  const host::GLSurface other(1, 1);
  other.makeCurrent();
  const EGLContext otherHandle = eglGetCurrentContext();
  surface.makeCurrent();
  const EGLContext surfaceHandle = eglGetCurrentContext();
  {
    const SteadyRealContext steady;
    EXPECT_EQ(currentRealContextHandle(), surfaceHandle);
    {
      const SteadyRealContext::CallOut callOut;
      other.makeCurrent();
      EXPECT_EQ(currentRealContextHandle(), otherHandle) << "called back outside a stretch";
      {
        const SteadyRealContext calledBack;
        EXPECT_EQ(currentRealContextHandle(), otherHandle) << "called back in a stretch";
      }
      surface.makeCurrent();
      EXPECT_EQ(currentRealContextHandle(), surfaceHandle) << "called back again";
      other.makeCurrent();
    }
    EXPECT_EQ(currentRealContextHandle(), otherHandle) << "after the call out";
  }
  host::GLSurface::releaseCurrent();
}

}  // namespace
}  // namespace core::rendering::opengl
