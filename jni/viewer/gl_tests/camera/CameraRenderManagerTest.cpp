#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "camera/AppObjects.h"
#include "camera/CameraThread.h"
#include "camera/LiveNames.h"
#include "camera/ShownFrame.h"
#include "testkit/GLTest.h"
#include "testkit/Matchers.h"
#include "viewer/camera/DelayFramebufferHolder.h"

namespace camera {
namespace {

using core::util::PixelFormat;
using testkit::FailsWith;
using testkit::IsRgb;

/// How a phone takes the camera's real context, unseen by the engine, and the camera thread gets a
/// new one that shares with the render thread's.
enum class Loss {
  /// The view's goes too, and names start over in a new share group.
  Both,
  /// The view keeps its context.
  CameraAlone,
  /// The same, where the driver shares no framebuffers within a share group: the camera's went with
  /// its context, and the new one hands out their numbers again.
  CameraAloneOnADriverSharingNoFramebuffers,
};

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
  host::Rgba shown(int x = 0, int y = 0) const { return shownBy(*display, x, y); }

  /// Where the view loses its context, it makes its display anew, as the renderer does, and the old
  /// one dies on the render thread. Returns the numbers of the framebuffers that went with the
  /// camera's context where the driver does not share them, and which the new context hands out
  /// again.
  std::vector<GLuint> lose(Loss loss) {
    const std::vector<GLuint> framebuffers = camera.run(liveFramebuffers);
    if (loss == Loss::Both) recreateSurface();
    camera.loseContext(canvas->surface);
    if (loss == Loss::Both) renewDisplay(manager, display);
    if (loss != Loss::CameraAloneOnADriverSharingNoFramebuffers) return {};
    // Mesa shares them, and so they are deleted by hand.
    camera.run([&] {
      glDeleteFramebuffers(static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
    });
    return framebuffers;
  }

  /// As the renderer makes its display anew in a new context.
  static void renewDisplay(CameraRenderManager& into,
                           std::shared_ptr<DelayFramebufferHolder>& holder) {
    holder = std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
    into.setOutput("display", {8, 4}, holder);
  }

  /// And the app fills the new contexts with objects of its own.
  AppObjects loseBothContexts() {
    lose(Loss::Both);
    return AppObjects(camera);
  }

  LiveNames liveNamesOnCamera() { return camera.run(countLiveNames); }

  /// Frames that show up right, with the app's objects still alive and as they were.
  void expectFramesDrawnBeside(const AppObjects& app, std::uint64_t from, int grey) {
    expectFramesDrawnBeside(app, from, grey, camera, *display);
  }

  /// Those of the manager and holder of `thread`, which draws into `into`.
  static void expectFramesDrawnBeside(const AppObjects& app, std::uint64_t from, int grey,
                                      CameraThread& thread, DelayFramebufferHolder& into) {
    for (std::uint64_t i = from; i < from + 25; ++i) thread.feed(i, plainFrame(8, 4, grey));
    ASSERT_EQ(into.setRenderFrame(from + 24), from + 24);
    EXPECT_THAT(shownBy(into), IsRgb(grey, grey, grey));
    EXPECT_EQ(app.alive(), app.all());
    EXPECT_EQ(app.texturesAsMade(), AppObjects::kTextures);
  }

  static int countNames(const host::NameKind& kind) {
    return static_cast<int>(liveNames(kind).size());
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
  EXPECT_EQ(countNames(host::kTextures), 2 + 20 + 1 + 1);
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
  const auto framebuffers = [&] {
    return camera.run([] { return countNames(host::kFramebuffers); });
  };
  display->clear();
  context()->runPendingTasks();
  EXPECT_EQ(display->setRenderFrame(3), 0u);
  // Beside the one by which the camera's GLContext knows its real context.
  EXPECT_EQ(framebuffers(), 3 + 1);
  feedGrey(4, 10);
  EXPECT_EQ(framebuffers(), 1 + 1);
}

TEST_F(CameraRenderManagerTest, RestartingTheCameraLeavesNothingBehindInTheSharedContext) {
  for (int round = 1; round <= 3; ++round) {
    startWithDisplay();
    for (int i = 0; i < 25; ++i) feedGrey(100 * round + i, 60 * round);
    ASSERT_NE(display->setRenderFrame(100 * round + 10), 0u);
    camera.stop();
    EXPECT_FALSE(manager.inputSpec());
    EXPECT_THAT(shown(), IsRgb(60 * round, 60 * round, 60 * round));
    EXPECT_EQ(countNames(host::kTextures), 1);
    EXPECT_EQ(countLiveNames().programs + countNames(host::kBuffers), 0);
  }
}

TEST_F(CameraRenderManagerTest, InitializingAgainLeavesNoMoreBehindThanInitializingOnce) {
  const auto liveNames = [] {
    return countNames(host::kTextures) + countLiveNames().programs + countNames(host::kBuffers);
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
  EXPECT_EQ(countNames(host::kTextures), 1);
  EXPECT_EQ(countLiveNames().programs + countNames(host::kBuffers), 0);
}

TEST_F(CameraRenderManagerTest, AfterALostContextInitializingDeletesNothingOfTheNewOne) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  ASSERT_EQ(display->setRenderFrame(124), 124u);
  const AppObjects app = loseBothContexts();
  ASSERT_EQ(app.alive(), app.all());
  // The app's holder of the lost context dies after the manager is initialized.
  camera.start(8, 4);
  EXPECT_EQ(app.alive(), app.all());
  expectFramesDrawnBeside(app, 200, 120);
}

/// Where the camera's texture holder was made, in a process whose names are as yet unused.
enum class Made {
  AtTheLastInitialize,
  BeforeTheLastInitialize,
  WithoutAGLContext,
  /// And then not given a frame before the last pause.
  WithoutAGLContextNorAFrame,
};

/// And how many pauses it was kept across, with the manager set up again after each but the last.
class HolderAfterALostContextTest : public CameraRenderManagerTest,
                                    public testing::WithParamInterface<std::tuple<Made, int>> {
 protected:
  /// Up to the last pause, which leaves the app's objects in the new contexts.
  AppObjects keepTheHolderAcrossThePauses() {
    const auto [made, pauses] = GetParam();
    if (made == Made::WithoutAGLContext || made == Made::WithoutAGLContextNorAFrame) {
      camera.makeHolder(8, 4);
      camera.restart(8, 4);
      manager.addOutput("display", {8, 4}, display);
    } else {
      startWithDisplay();
    }
    if (made == Made::BeforeTheLastInitialize) camera.restart(8, 4);
    for (int pause = 1; pause <= pauses; ++pause) {
      if (made != Made::WithoutAGLContextNorAFrame) {
        for (int i = 0; i < 25; ++i) feedGrey(100 * pause + i, 40);
      }
      if (pause == pauses) break;
      lose(Loss::Both);
      // Its textures went with the context, and are made anew in the next.
      camera.restart(8, 4);
    }
    return loseBothContexts();
  }
};

TEST_P(HolderAfterALostContextTest, DroppedBeforeInitializingItDeletesNothingOfTheNewContext) {
  const AppObjects app = keepTheHolderAcrossThePauses();
  // Before the manager learns of the new context.
  camera.dropHolder();
  EXPECT_EQ(app.alive(), app.all());
  camera.start(8, 4);
  expectFramesDrawnBeside(app, 2000, 120);
}

TEST_P(HolderAfterALostContextTest, KeptItUploadsIntoNamesOfItsOwnOnceSetUpAgain) {
  const AppObjects app = keepTheHolderAcrossThePauses();
  camera.restart(8, 4);
  expectFramesDrawnBeside(app, 2000, 120);
  camera.dropHolder();
  EXPECT_EQ(app.alive(), app.all());
}

TEST_F(CameraRenderManagerTest, AHolderMadeWithoutAGLContextAndDroppedElsewhereDeletesNothing) {
  std::unique_ptr<YUVTextureHolder> holder;
  camera.run([&] { holder = std::make_unique<YUVTextureHolder>(8, 4); });
  camera.restart(8, 4);
  const AppObjects app = loseBothContexts();
  // On the render thread, whose new GLContext vouches for the names of its real context.
  holder.reset();
  EXPECT_EQ(app.alive(), app.all());
}

TEST_F(CameraRenderManagerTest, AHolderMadeWithoutAGLContextAndNeverUsedDeletesNothingOfTheNext) {
  camera.makeHolder(8, 4);
  camera.restart(8, 4);
  const AppObjects app = loseBothContexts();
  camera.dropHolder();
  EXPECT_EQ(app.alive(), app.all());
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Made, int>>& info) {
  constexpr const char* kNames[] = {"AtTheLastInitialize", "BeforeTheLastInitialize",
                                    "WithoutAGLContext", "WithoutAGLContextNorAFrame"};
  const int pauses = std::get<1>(info.param);
  return kNames[static_cast<int>(std::get<0>(info.param))] +
         (pauses == 1 ? std::string("KeptAcrossAPause") : "KeptAcrossTwoPauses");
}

INSTANTIATE_TEST_SUITE_P(
    Made, HolderAfterALostContextTest,
    testing::Combine(testing::Values(Made::AtTheLastInitialize, Made::BeforeTheLastInitialize,
                                     Made::WithoutAGLContext, Made::WithoutAGLContextNorAFrame),
                     testing::Values(1, 2)),
    nameOf);

class LossTest : public CameraRenderManagerTest, public testing::WithParamInterface<Loss> {};

TEST_P(LossTest, AFrameBeforeInitializingReachesNoGLAndTheHolderWorksOnOnceSetUpAgain) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  ASSERT_EQ(display->setRenderFrame(124), 124u);
  const AppObjects app(camera, lose(GetParam()));
  // The camera delivers frames on its own schedule, before its app sets the manager up again.
  const std::string notItsContext = "(): the GL context is not the one of initialize()";
  EXPECT_THAT([&] { camera.upload(plainFrame(8, 4, 200)); },
              FailsWith("camera::YUVTextureHolder::setupYUVFrame" + notItsContext));
  EXPECT_THAT([&] { camera.process(130); },
              FailsWith("camera::CameraRenderManager::processFrame" + notItsContext));
  EXPECT_FALSE(manager.inputSpec());
  EXPECT_THAT([&] { camera.process(131); },
              FailsWith("camera::CameraRenderManager::addOutput(): illegal input spec size"));
  EXPECT_EQ(camera.run(glGetError), GLenum{GL_NO_ERROR});
  EXPECT_EQ(app.alive(), app.all());
  EXPECT_EQ(app.texturesAsMade(), AppObjects::kTextures);
  camera.restart(8, 4);
  expectFramesDrawnBeside(app, 200, 120);
}

TEST_P(LossTest, NamesStayFlatOverTwentyLosses) {
  startWithDisplay();
  LiveNames first;
  for (int loss = 0; loss <= 20; ++loss) {
    if (loss > 0) {
      lose(GetParam());
      // The view switches the camera off and on meanwhile: the frames die on the render thread.
      display->clear();
    }
    // The app makes a new holder, after setting the manager up again or before.
    if (loss % 2 == 0) {
      camera.start(8, 4);
    } else {
      camera.makeHolder(8, 4);
      camera.restart(8, 4);
    }
    for (int i = 0; i < 25; ++i) feedGrey(100 * loss + i, 10 * loss);
    ASSERT_EQ(display->setRenderFrame(100 * loss + 24), 100u * loss + 24);
    EXPECT_THAT(shown(), IsRgb(10 * loss, 10 * loss, 10 * loss));
    if (loss == 0) first = liveNamesOnCamera();
    EXPECT_EQ(liveNamesOnCamera(), first) << "after loss " << loss;
  }
}

std::string lossName(const testing::TestParamInfo<Loss>& info) {
  constexpr const char* kNames[] = {"Both", "CameraAlone",
                                    "CameraAloneOnADriverSharingNoFramebuffers"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Loss, LossTest,
                         testing::Values(Loss::Both, Loss::CameraAlone,
                                         Loss::CameraAloneOnADriverSharingNoFramebuffers),
                         lossName);

// An app may end its camera thread at every pause, and the camera's context with it, and start
// another at the next resume. The view keeps its context.
TEST_F(CameraRenderManagerTest, ACameraThreadMadeAnewAtEveryResumeLeavesNothingBehind) {
  auto thread = std::make_unique<CameraThread>(canvas->surface);
  thread->manager->addOutput("display", {8, 4}, display);
  LiveNames first;
  for (int resume = 0; resume <= 20; ++resume) {
    if (resume > 0) {
      // Started while the last one still runs, so that the two threads are told apart.
      auto next = std::make_unique<CameraThread>(canvas->surface);
      next->manager = std::exchange(thread->manager, nullptr);
      thread = std::move(next);
    }
    thread->start(8, 4);
    for (int i = 1; i <= 25; ++i) thread->feed(100 * resume + i, plainFrame(8, 4, 10 * resume));
    ASSERT_EQ(display->setRenderFrame(100 * resume + 25), 100u * resume + 25);
    EXPECT_THAT(shown(), IsRgb(10 * resume, 10 * resume, 10 * resume));
    if (resume == 0) first = thread->run(countLiveNames);
    EXPECT_EQ(thread->run(countLiveNames), first) << "after resume " << resume;
  }
}

// An app may also hand the camera's real context to a new thread at every resume before the old
// thread has ended. The old one drops its holder meanwhile, before the new one sets the manager up
// or after, and ends after that, or only after the new one's frames.
TEST_F(CameraRenderManagerTest, ACameraThreadTakingTheContextOverFromALiveOneLeavesNothingBehind) {
  auto thread = std::make_unique<CameraThread>(canvas->surface);
  thread->manager->addOutput("display", {8, 4}, display);
  LiveNames first;
  for (int resume = 0; resume <= 10; ++resume) {
    std::unique_ptr<CameraThread> earlier;
    const bool dropsEarly = resume % 2 == 1;
    if (resume > 0) {
      earlier = std::exchange(thread, std::make_unique<CameraThread>());
      thread->takeContextOf(*earlier);
      if (dropsEarly) earlier->dropHolder();
    }
    thread->start(8, 4);
    if (earlier && !dropsEarly) earlier->dropHolder();
    if (dropsEarly) earlier.reset();
    for (int i = 1; i <= 25; ++i) thread->feed(100 * resume + i, plainFrame(8, 4, 10 * resume));
    earlier.reset();
    ASSERT_EQ(display->setRenderFrame(100 * resume + 25), 100u * resume + 25);
    EXPECT_THAT(shown(), IsRgb(10 * resume, 10 * resume, 10 * resume));
    if (resume == 0) first = thread->run(countLiveNames);
    EXPECT_EQ(thread->run(countLiveNames), first) << "after resume " << resume;
  }
}

// Where the old thread keeps its real context, a new one in another cannot reach what the old
// context made: it sets the manager up anew and leaves the old context alone.
TEST_F(CameraRenderManagerTest, ACameraThreadInAnotherRealContextTakesNothingOverFromALiveOne) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  const AppObjects app(camera);
  CameraThread next(canvas->surface);
  next.manager = std::exchange(camera.manager, nullptr);
  next.start(8, 4);
  for (int i = 0; i < 25; ++i) next.feed(200 + i, plainFrame(8, 4, 120));
  ASSERT_EQ(display->setRenderFrame(224), 224u);
  EXPECT_THAT(shown(), IsRgb(120, 120, 120));
  EXPECT_EQ(app.alive(), app.all());
  EXPECT_EQ(app.texturesAsMade(), AppObjects::kTextures);
  EXPECT_EQ(camera.run(glGetError), GLenum{GL_NO_ERROR});
}

/// The orders in which an app sets the camera up again in a context that lives on.
enum class Cycle {
  CleanupKeepingTheHolder,
  CleanupReplacingTheHolder,
  InitializeKeepingTheHolder,
  InitializeReplacingTheHolderBefore,
  InitializeReplacingTheHolderAfter,
};

class CycleTest : public CameraRenderManagerTest, public testing::WithParamInterface<Cycle> {
 protected:
  void setUpAgain() {
    switch (GetParam()) {
      case Cycle::CleanupKeepingTheHolder:
        camera.run([&] { manager.cleanup(); });
        return startKeepingTheHolder();
      case Cycle::CleanupReplacingTheHolder:
        camera.stop();
        return startWithDisplay();
      case Cycle::InitializeKeepingTheHolder:
        return camera.restart(8, 4);
      case Cycle::InitializeReplacingTheHolderBefore:
        camera.makeHolder(8, 4);
        return camera.restart(8, 4);
      case Cycle::InitializeReplacingTheHolderAfter:
        return camera.start(8, 4);
    }
  }

  void startKeepingTheHolder() {
    camera.restart(8, 4);
    manager.addOutput("display", {8, 4}, display);
  }
};

TEST_P(CycleTest, NamesStayFlatOverFiftyCycles) {
  startWithDisplay();
  LiveNames first;
  for (int cycle = 0; cycle <= 50; ++cycle) {
    if (cycle > 0) setUpAgain();
    for (int i = 0; i < 25; ++i) feedGrey(100 * cycle + i, 4 * cycle);
    ASSERT_EQ(display->setRenderFrame(100 * cycle + 24), 100u * cycle + 24);
    EXPECT_THAT(shown(), IsRgb(4 * cycle, 4 * cycle, 4 * cycle));
    if (cycle == 0) first = liveNamesOnCamera();
    EXPECT_EQ(liveNamesOnCamera(), first) << "after cycle " << cycle;
  }
}

std::string cycleName(const testing::TestParamInfo<Cycle>& info) {
  constexpr const char* kNames[] = {
      "CleanupKeepingTheHolder", "CleanupReplacingTheHolder", "InitializeKeepingTheHolder",
      "InitializeReplacingTheHolderBefore", "InitializeReplacingTheHolderAfter"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cycle, CycleTest,
                         testing::Values(Cycle::CleanupKeepingTheHolder,
                                         Cycle::CleanupReplacingTheHolder,
                                         Cycle::InitializeKeepingTheHolder,
                                         Cycle::InitializeReplacingTheHolderBefore,
                                         Cycle::InitializeReplacingTheHolderAfter),
                         cycleName);

TEST_F(CameraRenderManagerTest, AManagerDroppedAfterALostContextDeletesNothingOfTheNewOne) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  const AppObjects app = loseBothContexts();
  camera.dropHolder();
  camera.dropManager();
  EXPECT_EQ(app.alive(), app.all());
}

TEST_F(CameraRenderManagerTest, AfterALostContextCleaningUpDeletesNothingOfTheNewOne) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  ASSERT_EQ(display->setRenderFrame(124), 124u);
  const AppObjects app = loseBothContexts();
  camera.run([&] { manager.cleanup(); });
  EXPECT_EQ(app.alive(), app.all());
  startWithDisplay();
  expectFramesDrawnBeside(app, 200, 120);
}

TEST_F(CameraRenderManagerTest, AHolderKeptAcrossALostContextUploadsIntoNamesOfItsOwn) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  ASSERT_EQ(display->setRenderFrame(124), 124u);
  const AppObjects app = loseBothContexts();
  camera.restart(8, 4);
  EXPECT_EQ(app.alive(), app.all());
  expectFramesDrawnBeside(app, 200, 120);
  // Now in a context that the manager knows: what it made there is released, and only that.
  camera.start(8, 4);
  expectFramesDrawnBeside(app, 300, 200);
}

/// Which camera an app sets up again first once every context is lost: the one that came first
/// before, or the other.
enum class FirstBack { TheFirst, TheSecond };

/// When the app makes its objects: before the cameras are set up, after them (as an app that loads
/// its content at its first drawn frame), or after them the first time and before them the next.
enum class Content { BeforeTheCameras, AfterTheCameras, AfterTheCamerasThenBefore };

/// Whether the app draws into framebuffers of its own, whose renderbuffers then come first.
enum class AppDraws { OnScreenOnly, IntoFramebuffers };

/// Two camera threads, each with a manager, a holder and a display, draw into one view. The
/// fixture's camera is the first.
class TwoCamerasTest
    : public CameraRenderManagerTest,
      public testing::WithParamInterface<std::tuple<FirstBack, Content, AppDraws>> {
 protected:
  void makeContent(std::optional<AppObjects>& app) {
    if (std::get<AppDraws>(GetParam()) == AppDraws::OnScreenOnly) {
      app.emplace(camera, AppObjects::OnScreenOnly{});
    } else {
      app.emplace(camera);
    }
  }

  /// Each shows its own frames, the app's objects stay as made, and each still holds its mark.
  void expectBothDrawnBeside(const AppObjects& app, std::uint64_t from) {
    expectFramesDrawnBeside(app, from, kFirstGrey, camera, *display);
    expectFramesDrawnBeside(app, from, kSecondGrey, second, *secondDisplay);
    EXPECT_THAT(shown(), IsRgb(kFirstGrey, kFirstGrey, kFirstGrey));
    EXPECT_EQ(liveNamesOnCamera().renderbuffers, app.framebuffers() + kMarks);
  }

  /// The view's context and both cameras' die, and names start over in a new share group.
  void loseEveryContext() {
    recreateSurface();
    camera.loseContext(canvas->surface);
    second.loseContext(canvas->surface);
    renewDisplay(manager, display);
    renewDisplay(*second.manager, secondDisplay);
  }

  static constexpr int kFirstGrey = 60;
  static constexpr int kSecondGrey = 180;
  /// One renderbuffer for each camera's context.
  static constexpr int kMarks = 2;

  CameraThread second{canvas->surface};
  std::shared_ptr<DelayFramebufferHolder> secondDisplay =
      std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
};

TEST_P(TwoCamerasTest, EachShowsItsOwnFramesAndKeepsTheAppsObjectsAfterEveryContextIsLost) {
  const auto [firstBack, content, draws] = GetParam();
  std::optional<AppObjects> app;
  if (content == Content::BeforeTheCameras) makeContent(app);
  startWithDisplay();
  second.start(8, 4);
  second.manager->addOutput("display", {8, 4}, secondDisplay);
  if (content != Content::BeforeTheCameras) makeContent(app);
  expectBothDrawnBeside(*app, 100);

  loseEveryContext();
  if (content != Content::AfterTheCameras) makeContent(app);
  // Each keeps its holder.
  if (firstBack == FirstBack::TheSecond) second.restart(8, 4);
  camera.restart(8, 4);
  if (firstBack == FirstBack::TheFirst) second.restart(8, 4);
  if (content == Content::AfterTheCameras) makeContent(app);
  EXPECT_EQ(app->alive(), app->all());
  EXPECT_EQ(camera.run(glGetError), GLenum{GL_NO_ERROR});
  EXPECT_EQ(second.run(glGetError), GLenum{GL_NO_ERROR});
  expectBothDrawnBeside(*app, 200);
}

std::string twoCamerasName(
    const testing::TestParamInfo<std::tuple<FirstBack, Content, AppDraws>>& info) {
  constexpr const char* kFirstBack[] = {"TheFirstBackFirst", "TheSecondBackFirst"};
  constexpr const char* kContent[] = {"ContentBeforeTheCameras", "ContentAfterTheCameras",
                                      "ContentAfterTheCamerasThenBefore"};
  constexpr const char* kDraws[] = {"OnScreenOnly", "IntoFramebuffers"};
  return std::string(kFirstBack[static_cast<int>(std::get<0>(info.param))]) +
         kContent[static_cast<int>(std::get<1>(info.param))] +
         kDraws[static_cast<int>(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Order, TwoCamerasTest,
    testing::Combine(testing::Values(FirstBack::TheFirst, FirstBack::TheSecond),
                     testing::Values(Content::BeforeTheCameras, Content::AfterTheCameras,
                                     Content::AfterTheCamerasThenBefore),
                     testing::Values(AppDraws::OnScreenOnly, AppDraws::IntoFramebuffers)),
    twoCamerasName);

/// What an app does with the manager of a lost context, which it kept, once another manager has
/// been set up on the camera thread in the new one.
enum class Stale {
  ClosedAfterTheNewOnesCleanup,
  CleanedUpAfterTheNewOnesCleanup,
  SetUpAgainAfterTheNewOnesCleanup,
  ClosedWhileTheNewOneIsSetUp,
};

class StaleManagerTest : public CameraRenderManagerTest, public testing::WithParamInterface<Stale> {
 protected:
  static constexpr int kFreshGrey = 160;

  std::shared_ptr<DelayFramebufferHolder> freshDisplay =
      std::make_shared<DelayFramebufferHolder>(PixelFormat::X8X8X8);
};

TEST_P(StaleManagerTest, TouchesNeitherTheAppsObjectsNorTheNewManagersNames) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  lose(Loss::Both);
  // Its renderbuffers would push the new manager's mark off the stale one's number.
  const AppObjects app(camera, AppObjects::OnScreenOnly{});
  // The app keeps the stale manager and its holder, and sets up another pair on the thread.
  const auto fresh = std::make_shared<CameraRenderManager>();
  auto stale = std::exchange(camera.manager, fresh);
  std::unique_ptr<YUVTextureHolder> staleHolder;
  camera.swapHolder(staleHolder);
  camera.start(8, 4);
  fresh->addOutput("display", {8, 4}, freshDisplay);
  expectFramesDrawnBeside(app, 200, kFreshGrey, camera, *freshDisplay);

  if (GetParam() == Stale::ClosedWhileTheNewOneIsSetUp) {
    const LiveNames beforeClosing = liveNamesOnCamera();
    camera.run([&] { stale.reset(); });
    EXPECT_EQ(liveNamesOnCamera(), beforeClosing);
    expectFramesDrawnBeside(app, 300, kFreshGrey, camera, *freshDisplay);
    camera.stop();
    camera.run([&] { staleHolder.reset(); });
  } else {
    camera.stop();
    camera.manager = std::exchange(stale, nullptr);
    camera.swapHolder(staleHolder);
    const LiveNames afterTheCleanup = liveNamesOnCamera();
    switch (GetParam()) {
      case Stale::ClosedAfterTheNewOnesCleanup:
        camera.dropManager();
        EXPECT_EQ(liveNamesOnCamera(), afterTheCleanup);
        break;
      case Stale::CleanedUpAfterTheNewOnesCleanup:
        camera.run([&] { manager.cleanup(); });
        EXPECT_EQ(liveNamesOnCamera(), afterTheCleanup);
        break;
      case Stale::SetUpAgainAfterTheNewOnesCleanup:
        camera.restart(8, 4);
        expectFramesDrawnBeside(app, 300, 120);
        // The new one's mark, and the stale one's new mark beside it.
        EXPECT_EQ(liveNamesOnCamera().renderbuffers, afterTheCleanup.renderbuffers + 1);
        break;
      case Stale::ClosedWhileTheNewOneIsSetUp:
        break;
    }
  }
  // The new one's frame on show.
  EXPECT_THAT(shownBy(*freshDisplay), IsRgb(kFreshGrey, kFreshGrey, kFreshGrey));
  EXPECT_EQ(app.alive(), app.all());
  EXPECT_EQ(app.texturesAsMade(), AppObjects::kTextures);
  EXPECT_EQ(camera.run(glGetError), GLenum{GL_NO_ERROR});
}

std::string staleName(const testing::TestParamInfo<Stale>& info) {
  constexpr const char* kNames[] = {
      "ClosedAfterTheNewOnesCleanup", "CleanedUpAfterTheNewOnesCleanup",
      "SetUpAgainAfterTheNewOnesCleanup", "ClosedWhileTheNewOneIsSetUp"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stale, StaleManagerTest,
                         testing::Values(Stale::ClosedAfterTheNewOnesCleanup,
                                         Stale::CleanedUpAfterTheNewOnesCleanup,
                                         Stale::SetUpAgainAfterTheNewOnesCleanup,
                                         Stale::ClosedWhileTheNewOneIsSetUp),
                         staleName);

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

TEST(YUVTextureHolderTest, WithoutAContextItHasNoTextures) {
  YUVTextureHolder holder(8, 4);
  EXPECT_THAT([&] { holder.setupYUVFrame(plainFrame(8, 4, 0)); },
              FailsWith("camera::YUVTextureHolder::setupYUVFrame(): illegal texture name"));
}

// The old thread's last camera callback may come once the new thread has set the manager up. It is
// refused, and the new thread draws on.
TEST_F(CameraRenderManagerTest, AFrameOfTheOldThreadAfterATakeoverLeavesTheNewSetUpAlone) {
  startWithDisplay();
  for (int i = 0; i < 25; ++i) feedGrey(100 + i, 40);
  CameraThread next;
  next.takeContextOf(camera);
  const AppObjects app(next);
  next.start(8, 4);
  EXPECT_THAT([&] { camera.upload(plainFrame(8, 4, 200)); },
              FailsWith("camera::YUVTextureHolder::setupYUVFrame(): the GL context is not the one "
                        "of initialize()"));
  EXPECT_THAT([&] { camera.process(manager, 130); },
              FailsWith("camera::CameraRenderManager::processFrame(): another thread holds the GL "
                        "context"));
  EXPECT_TRUE(manager.inputSpec());
  camera.dropHolder();
  for (int i = 0; i < 25; ++i) {
    const int grey = 20 + 8 * i;
    next.feed(200 + i, plainFrame(8, 4, grey));
    ASSERT_EQ(display->setRenderFrame(200 + i), 200u + i);
    EXPECT_THAT(shown(), IsRgb(grey, grey, grey)) << "frame " << i;
  }
  EXPECT_EQ(app.alive(), app.all());
  EXPECT_EQ(app.texturesAsMade(), AppObjects::kTextures);
}

// The old thread's callbacks go on while the new thread initializes the manager, and so come
// before the takeover, during it or after. Each is refused, whichever comes first.
TEST_F(CameraRenderManagerTest, FramesOfTheOldThreadWhileTheNewOneSetsUpUndoNoTakeover) {
  constexpr int kTakeovers = 100;
  constexpr int kFrames = 3;
  auto thread = std::make_unique<CameraThread>(canvas->surface);
  CameraRenderManager& moving = *thread->manager;
  moving.addOutput("display", {8, 4}, display);
  const Nv21 lastFrame = plainFrame(8, 4, 250);
  LiveNames first;
  for (int takeover = 0; takeover <= kTakeovers; ++takeover) {
    std::unique_ptr<CameraThread> earlier;
    if (takeover > 0) {
      earlier = std::exchange(thread, std::make_unique<CameraThread>());
      thread->takeContextOf(*earlier);
    }
    std::atomic<bool> initialized{false};
    std::thread lastCallbacks;
    if (earlier) {
      lastCallbacks = std::thread([&] {
        // Until one has come after initialize.
        for (bool after = false; !after;) {
          after = initialized;
          EXPECT_THROW(earlier->upload(lastFrame), std::runtime_error);
          EXPECT_THROW(earlier->process(moving, 1), std::runtime_error);
        }
      });
    }
    thread->start(8, 4);
    initialized = true;
    if (earlier) lastCallbacks.join();
    ASSERT_TRUE(moving.inputSpec()) << "undone at takeover " << takeover;
    earlier.reset();
    const std::uint64_t from = 100 * takeover + 10;
    for (std::uint64_t i = from; i < from + kFrames; ++i) {
      thread->feed(i, plainFrame(8, 4, takeover % 200));
    }
    EXPECT_EQ(thread->run(glGetError), GLenum{GL_NO_ERROR});
    ASSERT_EQ(display->setRenderFrame(from + kFrames - 1), from + kFrames - 1);
    EXPECT_THAT(shown(), IsRgb(takeover % 200, takeover % 200, takeover % 200));
    if (takeover == 0) first = thread->run(countLiveNames);
    EXPECT_EQ(thread->run(countLiveNames), first) << "after takeover " << takeover;
  }
}

}  // namespace
}  // namespace camera
