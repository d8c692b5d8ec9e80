/*
 * Supports GL tests with colour matchers, a replaceable canvas and a way to run a body without
 * some extension. That last part runs in a child process, whose exit status and standard error
 * carry the outcome back to the parent test.
 */
#include "testkit/GLTest.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace testkit {
namespace {

constexpr double kChannelTolerance = 2;

testing::Matcher<double> channelNear(double value) {
  return testing::DoubleNear(value, kChannelTolerance);
}

[[noreturn]] void runAndExit(const char* hidden, const std::function<void(GLCanvas&)>& body) {
  // Must come before the canvas, since Mesa reads the override as it sets up GL; the minus sign
  // takes the extension away.
  setenv("MESA_EXTENSION_OVERRIDE", (std::string("-") + hidden).c_str(), 1);
  GLCanvas canvas;
  EXPECT_FALSE(canvas.context->isExtensionSupported(hidden));
  body(canvas);
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

  // Only what goes to standard error reaches the report of the first process.
  const testing::TestResult& result =
      *testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result.total_part_count(); ++i) std::cerr << result.GetTestPartResult(i);
  // Leaves at once, without destroying the canvas or running exit handlers.
  std::_Exit(result.Failed() ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

void GLTest::recreateSurface() {
  // Checked first, because a pending error would vanish with the old context.
  EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
  canvas.emplace(canvas->surface.width(), canvas->surface.height());
}

testing::Matcher<host::Rgba> IsRgb(double red, double green, double blue) {
  return testing::ElementsAre(channelNear(red), channelNear(green), channelNear(blue), testing::_);
}

testing::Matcher<host::Rgba> IsRgba(double red, double green, double blue, double alpha) {
  return testing::ElementsAre(channelNear(red), channelNear(green), channelNear(blue),
                              channelNear(alpha));
}

GLint glInteger(GLenum what) {
  // Some queries, such as GL_VIEWPORT, write four values; only the first is returned.
  GLint values[4] = {};
  glGetIntegerv(what, values);
  return values[0];
}

void withoutGLExtension(const char* name, const std::function<void(GLCanvas&)>& body) {
  // This style runs the program anew for the child instead of only forking, so Mesa starts fresh
  // there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runAndExit(name, body), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace testkit
