#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "testkit/GLCanvas.h"

namespace testkit {

/// A test with a canvas of its own. It fails when it leaves a GL error.
class GLTest : public testing::Test {
 protected:
  explicit GLTest(int width = 8, int height = 8) : canvas(std::in_place, width, height) {}
  void TearDown() override { EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}); }

  /// What a phone does to an app in the background: every GL object is gone, and names start over.
  void recreateSurface();

  const std::shared_ptr<core::rendering::opengl::GLContext>& context() { return canvas->context; }
  /// Counted from the top left.
  host::Rgba pixel(int x, int y) const { return canvas->surface.pixel(x, y); }

  std::optional<GLCanvas> canvas;
};

/// Match a host::Rgba whose channels are each within 2 of these.
testing::Matcher<host::Rgba> IsRgb(double red, double green, double blue);
testing::Matcher<host::Rgba> IsRgba(double red, double green, double blue, double alpha);

/// The answer of glGetIntegerv.
GLint glInteger(GLenum what);

/// Runs `body` with a canvas whose GL lacks an extension. Mesa settles that once for a process, so
/// this starts another: call it from a plain TEST that has made no surface.
void withoutGLExtension(const char* name, const std::function<void(GLCanvas&)>& body);

}  // namespace testkit
