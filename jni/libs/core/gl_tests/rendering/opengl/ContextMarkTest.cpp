#include "core/rendering/opengl/ContextMark.h"
#include "core/rendering/opengl/SteadyRealContext.h"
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

// A stretch keeps an answer only while the engine alone runs: a call out of it, or its end, may
// see the context lost and a new one current, as Java may make one in a callback or between calls.
TEST_F(ContextMarkTest, AsksAnewAfterACallOutOfTheEngineAndAfterASteadyStretch) {
  const auto assertFoundHereOnly = [this](ContextMark& mark, bool callOut) {
    {
      const SteadyRealContext steady;
      ASSERT_TRUE(mark.find().context);
      if (!callOut) return;
      recreateSurface();
      SteadyRealContext::forgetAnswers();
      EXPECT_FALSE(mark.find().group) << "after a call out";
    }
  };
  ContextMark calledOut;
  assertFoundHereOnly(calledOut, true);
  ContextMark ended;
  assertFoundHereOnly(ended, false);
  recreateSurface();
  EXPECT_FALSE(ended.find().group) << "after the stretch";
  calledOut.release();
  ended.release();
}

}  // namespace
}  // namespace core::rendering::opengl
