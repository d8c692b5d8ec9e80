#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gmock/gmock.h>

#include <thread>

#include "camera/LiveNames.h"
#include "testkit/GLTest.h"
#include "viewer/media/VideoTextureName.h"

namespace core::rendering::opengl {
namespace {

constexpr int kPauses = 10;

class VideoTextureNameTest : public testkit::GLTest, public testing::WithParamInterface<bool> {
 protected:
  bool dropsOnAnotherThread() const { return GetParam(); }

  void drop(VideoTextureName& name) {
    if (!dropsOnAnotherThread()) return name.drop();
    std::thread([&] { name.drop(); }).join();
    // The render thread's next frame.
    context()->runPendingTasks();
  }
};

// As Java fills it between: a pause with a reset in a context that lives on leaves no name.
TEST_P(VideoTextureNameTest, EachOneMadeIsDeletedInAContextThatLivesOn) {
  const int before = camera::countLiveNames().textures;
  VideoTextureName name;
  for (int pause = 0; pause < kPauses; ++pause) {
    const GLuint made = name.makeIfNone();
    ASSERT_NE(made, 0u);
    EXPECT_EQ(name.makeIfNone(), 0u) << "one at a time";
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, made);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, 0);
    drop(name);
    EXPECT_EQ(name.get(), 0u);
  }
  EXPECT_EQ(camera::countLiveNames().textures, before);
}

// After a loss the number may be one of the app's in the new context.
TEST_P(VideoTextureNameTest, OneOfALostContextIsGivenUpAndTheNewContextsTexturesStay) {
  VideoTextureName name;
  const GLuint made = name.makeIfNone();
  glBindTexture(GL_TEXTURE_EXTERNAL_OES, made);
  glBindTexture(GL_TEXTURE_EXTERNAL_OES, 0);
  recreateSurface();
  GLuint apps[4] = {};
  glGenTextures(4, apps);
  for (const GLuint each : apps) glBindTexture(GL_TEXTURE_2D, each);
  glBindTexture(GL_TEXTURE_2D, 0);
  ASSERT_THAT(apps, testing::Contains(made)) << "the new context hands the number out again";

  drop(name);
  context()->runPendingTasks();
  for (const GLuint each : apps) EXPECT_TRUE(glIsTexture(each)) << each;
  glDeleteTextures(4, apps);
}

INSTANTIATE_TEST_SUITE_P(DroppedOnTheRenderThreadOrAnother, VideoTextureNameTest, testing::Bool());

}  // namespace
}  // namespace core::rendering::opengl
