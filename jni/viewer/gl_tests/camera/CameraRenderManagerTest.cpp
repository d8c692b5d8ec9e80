#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <chrono>

#include "camera/CameraThread.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"
#include "viewer/camera/DelayFramebufferHolder.h"

namespace camera {
namespace {

using core::rendering::opengl::Framebuffer;
using core::util::PixelFormat;
using testkit::FailsWith;
using testkit::IsRgb;

/// The test's own thread is the render thread.
class CameraRenderManagerTest : public testkit::GLTest {
 protected:
  void startWithDisplay(int width = 8, int height = 4) {
    camera.start(8, 4);
    manager.addOutput("display", {width, height}, display);
  }

  void feedGrey(std::uint64_t timestamp, int grey) {
    camera.feed(timestamp, plainFrame(8, 4, grey));
  }

  /// A texel of the chosen frame, counted from the bottom left.
  host::Rgba shown(int x = 0, int y = 0) const {
    const Framebuffer reader(*display->renderTexture(), GL_COLOR_ATTACHMENT0);
    host::Rgba texel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    return texel;
  }

  static int countNames(GLboolean (*isName)(GLuint)) {
    int count = 0;
    for (GLuint name = 1; name < 500; ++name) count += isName(name);
    return count;
  }

  CameraThread camera{canvas->surface};
  CameraRenderManager& manager = *camera.manager;
  std::shared_ptr<DelayFramebufferHolder> display =
      std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
};

TEST_F(CameraRenderManagerTest, TheVeryFirstFrameIsConvertedFromNv21) {
  startWithDisplay();
  EXPECT_EQ(display->setRenderFrame(100), 0u);
  camera.feed(100, plainFrame(8, 4, 128, 160, 100));
  ASSERT_EQ(display->setRenderFrame(100), 100u);
  EXPECT_THAT(shown(), IsRgb(179, 118, 77));
}

TEST_F(CameraRenderManagerTest, ANarrowerOutputShowsTheMiddleOfTheFrameThroughTheTextureMatrix) {
  startWithDisplay(4, 4);
  Nv21 frame = plainFrame(8, 4, 0);
  for (int i = 0; i < 32; ++i) frame[i] = 8 * i;
  camera.feed(1, frame);
  ASSERT_EQ(display->setRenderFrame(1), 1u);
  EXPECT_THAT(shown(0, 3), IsRgb(16, 16, 16));
  EXPECT_THAT(shown(3, 0), IsRgb(232, 232, 232));
}

TEST_F(CameraRenderManagerTest, AnExternalTextureIsCopied) {
  manager.addOutput("display", {0, 0, 2}, display);
  camera.run([&] {
    manager.initialize({2, 1, RenderInputSpec::Type::External});
    GLuint name = 0;
    glGenTextures(1, &name);
    const host::Rgba pixels[] = {{200, 10, 20, 255}, {30, 40, 250, 255}};
    host::fillExternalTexture(name, 2, 1, pixels);
    glBindTexture(GL_TEXTURE_EXTERNAL_OES, name);
    manager.processFrame(1, Eigen::Matrix4f::Identity());
  });
  ASSERT_EQ(display->setRenderFrame(1), 1u);
  EXPECT_THAT(shown(0), IsRgb(200, 10, 20));
  EXPECT_THAT(shown(1), IsRgb(30, 40, 250));
}

TEST_F(CameraRenderManagerTest, TheFrameOnShowOutlastsTheDelayLineWhoseFramesAreReused) {
  startWithDisplay();
  for (const int grey : {10, 20, 30}) feedGrey(10 * grey, grey);
  ASSERT_EQ(display->setRenderFrame(250), 200u);
  for (int i = 0; i < 60; ++i) feedGrey(400 + i, 255);
  EXPECT_EQ(display->setRenderFrame(50), 0u);
  EXPECT_THAT(shown(), IsRgb(20, 20, 20));
  // Luma and chroma, a full line, the frame on show and a spare.
  EXPECT_EQ(countNames(glIsTexture), 2 + 20 + 1 + 1);
  EXPECT_EQ(display->setRenderFrame(439), 0u);
  EXPECT_EQ(display->setRenderFrame(440), 440u);
}

TEST_F(CameraRenderManagerTest, SparesOfAnEarlierSizeOrContextAreNotDrawnInto) {
  startWithDisplay();
  for (int i = 1; i <= 4; ++i) feedGrey(i, 10);
  ASSERT_EQ(display->setRenderFrame(4), 4u);

  manager.setOutput("display", {16, 8}, display);
  feedGrey(5, 50);
  ASSERT_EQ(display->setRenderFrame(5), 5u);
  EXPECT_THAT(shown(15, 7), IsRgb(50, 50, 50));

  for (int i = 6; i <= 30; ++i) {
    if (i == 15) camera.start(8, 4);
    feedGrey(i, 5 * i);
    ASSERT_EQ(display->setRenderFrame(i), static_cast<std::uint64_t>(i));
    EXPECT_THAT(shown(15, 7), IsRgb(5 * i, 5 * i, 5 * i));
  }
}

TEST_F(CameraRenderManagerTest, AFormatThatCannotBeDrawnIntoGivesWayToTheFallback) {
  display = std::make_shared<DelayFramebufferHolder>(PixelFormat::A8);
  startWithDisplay();
  feedGrey(1, 77);
  ASSERT_EQ(display->setRenderFrame(1), 1u);
  EXPECT_THAT(shown(), IsRgb(77, 77, 77));
}

TEST_F(CameraRenderManagerTest, ClearedFramebuffersAreDeletedOnTheCameraThread) {
  startWithDisplay();
  for (int i = 1; i <= 3; ++i) feedGrey(i, 10);
  const auto framebuffers = [&] { return camera.run([] { return countNames(glIsFramebuffer); }); };
  display->clear();
  context()->runPendingTasks();
  EXPECT_EQ(display->setRenderFrame(3), 0u);
  EXPECT_EQ(framebuffers(), 3);
  feedGrey(4, 10);
  EXPECT_EQ(framebuffers(), 1);
}

TEST_F(CameraRenderManagerTest, RestartingTheCameraLeavesNothingBehindInTheSharedContext) {
  for (int round = 1; round <= 3; ++round) {
    startWithDisplay();
    for (int i = 0; i < 25; ++i) feedGrey(100 * round + i, 60 * round);
    ASSERT_NE(display->setRenderFrame(100 * round + 10), 0u);
    camera.stop();
    EXPECT_FALSE(manager.inputSpec());
    EXPECT_THAT(shown(), IsRgb(60 * round, 60 * round, 60 * round));
    EXPECT_EQ(countNames(glIsTexture), 1);
    EXPECT_EQ(countNames(glIsProgram) + countNames(glIsBuffer), 0);
  }
}

TEST_F(CameraRenderManagerTest, InitializingAgainLeavesNoMoreBehindThanInitializingOnce) {
  const auto liveNames = [] {
    return countNames(glIsTexture) + countNames(glIsProgram) + countNames(glIsBuffer);
  };
  int once = 0;
  for (int round = 1; round <= 6; ++round) {
    if (round == 1) startWithDisplay();
    if (round > 1) camera.start(8, 4);
    for (int i = 0; i < 25; ++i) feedGrey(100 * round + i, 40 * round);
    ASSERT_EQ(display->setRenderFrame(100 * round + 24), 100u * round + 24);
    EXPECT_THAT(shown(), IsRgb(40 * round, 40 * round, 40 * round));
    if (round == 1) once = liveNames();
    EXPECT_EQ(liveNames(), once) << round;
  }
  camera.stop();
  EXPECT_EQ(countNames(glIsTexture), 1);
  EXPECT_EQ(countNames(glIsProgram) + countNames(glIsBuffer), 0);
}

TEST_F(CameraRenderManagerTest, ANameIsRefusedUntilItsOutputIsRemoved) {
  startWithDisplay();
  const auto second = std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
  const auto addSecond = [&] { manager.addOutput("display", {8, 4}, second); };
  EXPECT_THAT(addSecond, FailsWith("camera::CameraRenderManager::addOutput(): failed to add output "
                                   "module; already exists?"));
  feedGrey(1, 10);
  manager.removeOutput("display");
  manager.removeOutput("display");
  addSecond();
  feedGrey(2, 10);
  EXPECT_EQ(display->setRenderFrame(9), 1u);
  EXPECT_EQ(second->setRenderFrame(9), 2u);
}

TEST_F(CameraRenderManagerTest, AnOutputThatCannotBePreparedFailsTheFrame) {
  const auto process = [&] { camera.run([&] { manager.processFrame(1, topRowFirst()); }); };
  const std::string prefix = "camera::CameraRenderManager::addOutput(): illegal ";
  manager.addOutput("display", {8, 4}, display);
  EXPECT_THAT(process, FailsWith(prefix + "input spec size"));
  camera.start(8, 4);
  manager.setOutput("display", {8, 4, 0, RenderOutputSpec::Type{1}}, display);
  EXPECT_THAT(process, FailsWith(prefix + "input/output spec combination"));
  for (const RenderOutputSpec& spec : {RenderOutputSpec{8, 0}, {-8, 4}, {0, 0, -3}}) {
    manager.setOutput("display", spec, display);
    EXPECT_THAT(process, FailsWith(prefix + "output spec size"));
  }
}

TEST(RenderSpecsTest, TheInputCoversTheOutput) {
  const struct {
    RenderInputSpec input;
    RenderOutputSpec asked;
    int width, height;
    float scaleX, scaleY;
  } cases[] = {{{1280, 720}, {0, 0, 640}, 640, 360, 1, 1},
               {{720, 1280}, {5, 0, 100}, 56, 100, 1.00446f, 1},
               {{640, 480}, {1920, 1080}, 1920, 1080, 1, 1.33333f},
               {{1920, 1080}, {640, 480}, 640, 480, 1.33333f, 1}};
  for (const auto& c : cases) {
    RenderOutputSpec output = c.asked;
    fitToInput(output, c.input);
    EXPECT_EQ(std::pair(output.width, output.height), std::pair(c.width, c.height));
    const Eigen::Matrix4f expected = Eigen::Vector4f(c.scaleX, c.scaleY, 1, 1).asDiagonal();
    EXPECT_THAT(output.transform, testkit::MatrixNear(expected, 1e-4f));
  }
}

TEST(CameraClockTest, CountsMicrosecondsFromConstruction) {
  using Clock = std::chrono::system_clock;
  const auto before = Clock::now();
  const CameraRenderManager manager;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::chrono::microseconds timestamp(manager.currentTimestamp());
  EXPECT_GE(timestamp.count(), 1000);
  EXPECT_LE(timestamp, Clock::now() - before);
}

TEST(YUVTextureHolderTest, WithoutAContextItHasNoTextures) {
  YUVTextureHolder holder(8, 4);
  EXPECT_THAT([&] { holder.setupYUVFrame(plainFrame(8, 4, 0)); },
              FailsWith("camera::YUVTextureHolder::setupYUVFrame(): illegal texture name"));
}

}  // namespace
}  // namespace camera
