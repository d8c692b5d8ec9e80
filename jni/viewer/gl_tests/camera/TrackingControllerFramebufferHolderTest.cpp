#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "camera/CameraThread.h"
#include "core/tracking/TrackingController.h"
#include "testkit/Images.h"
#include "testkit/Matchers.h"
#include "testkit/QrCodes.h"
#include "viewer/camera/DelayFramebufferHolder.h"
#include "viewer/camera/TrackingControllerFramebufferHolder.h"

namespace camera {
namespace {

using testkit::FailsWith;
using zembrit::img::GreyImage;

/// How long the wait for a detection may last. With each frame's keys asked for a while, it took
/// 61 to 91 ms over 50 runs in release and 150 to 176 ms over 10 under ASan, so the bound is a time
/// far beyond those: only a controller that stopped detecting fails it, and then well before the
/// case's time limit, with what it missed.
constexpr auto kPatience = std::chrono::seconds(60);
/// How long the keys of one frame are asked for before the next frame is fed.
constexpr auto kAskedFor = std::chrono::milliseconds(20);

class TrackingHolderTest : public testing::Test {
 protected:
  /// The display output is drawn first, and leaves its own viewport.
  TrackingHolderTest() {
    camera.start(640, 480);
    camera.manager->addOutput(
        "display", {32, 32},
        std::make_shared<DelayFramebufferHolder>(core::util::PixelFormat::X8X8X8));
  }

  /// What a controller receives of a frame.
  std::vector<unsigned char> readBack(const GreyImage& frame, const RenderOutputSpec& spec) {
    core::tracking::TrackingController idle;
    // The first buffer, which the holder's lock takes over.
    const std::vector<unsigned char>* const pixels = idle.lockCameraFrameBuffer(1);
    camera.manager->addOutput("tracking", spec,
                              std::make_shared<TrackingControllerFramebufferHolder>(&idle));
    camera.feed(2, greyFrame(frame));
    camera.manager->removeOutput("tracking");
    return *pixels;
  }

  core::tracking::TrackingController controller;
  const std::shared_ptr<TrackingControllerFramebufferHolder> holder =
      std::make_shared<TrackingControllerFramebufferHolder>(&controller);
  host::GLSurface renderSurface{1, 1};
  CameraThread camera{renderSurface};
};

/// The mean of a square of pixels.
double meanOf(const GreyImage& image, int left, int top, int side) {
  double sum = 0;
  for (int y = top; y < top + side; ++y) {
    for (int x = left; x < left + side; ++x) sum += image.row(y)[x];
  }
  return sum / (side * side);
}

TEST_F(TrackingHolderTest, TheControllerGetsTheMeansOfTheMiddleOfTheFrameWithTheTopRowFirst) {
  const GreyImage photo = testkit::loadGreyPhoto("coffee.jpg");
  GreyImage frame(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) frame.row(y)[x] = photo.row(y % photo.height)[x % photo.width];
  }
  for (const auto& [width, height, factor] :
       {std::tuple(640, 480, 1), {640, 360, 1}, {320, 240, 2}, {160, 120, 4}, {80, 80, 6}}) {
    const std::vector<unsigned char> pixels = readBack(frame, {width, height});
    ASSERT_EQ(std::ssize(pixels), width * height);
    const int left = (640 - factor * width) / 2;
    const int top = (480 - factor * height) / 2;
    double worst = 0;
    for (int i = 0; i < width * height; ++i) {
      const double mean =
          meanOf(frame, left + factor * (i % width), top + factor * (i / width), factor);
      worst = std::max(worst, std::abs(pixels[i] - mean));
    }
    EXPECT_LE(worst, 2) << width << " x " << height;
  }
}

TEST_F(TrackingHolderTest, FramesThatAreReadBackLeadToADetection) {
  controller.setCameraMatrix(640, 480, 1.2217305f);
  controller.setQRTrackingActive(true);
  camera.manager->addOutput("tracking", {0, 0, 640}, holder);
  const Nv21 frame = greyFrame(testkit::centredOnWhite(testkit::loadQrCode("hello", 8)));
  // Tracking signals nothing, so frames are shown until one has been read and tracked.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::vector<std::string> keys;
  std::uint64_t frames = 0;
  while (keys.empty() && std::chrono::steady_clock::now() < deadline) {
    camera.feed(++frames, frame);
    // Keys are those of the newest results up to a frame, so a newer frame's tracking would hide
    // this one's code: it is asked for a while before the next comes.
    const auto asked = std::chrono::steady_clock::now() + kAskedFor;
    do {
      std::this_thread::yield();
      keys = controller.getDetectedKeys(frames);
    } while (keys.empty() && std::chrono::steady_clock::now() < asked);
  }
  ASSERT_FALSE(keys.empty()) << "no code seen in " << kPatience.count() << " s, " << frames
                             << " frames";
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(controller.getQRCodeData(keys[0]), "hello");
}

TEST_F(TrackingHolderTest, WhatCannotBePackedIsRefused) {
  const std::string prefix = "tracking::TrackingControllerFramebufferHolder::";
  const auto process = [&] { camera.run([&] { camera.manager->processFrame(1, topRowFirst()); }); };
  camera.manager->addOutput("tracking", {638, 480}, holder);
  EXPECT_THAT(process, FailsWith(prefix + "initialize(): illegal output spec size"));
  EXPECT_THAT([&] { holder->requestFramebuffer(1); },
              FailsWith(prefix + "requestFramebuffer(): holder not initialized"));

  camera.run([&] { camera.manager->initialize({640, 480, RenderInputSpec::Type::External}); });
  EXPECT_THAT(process, FailsWith("camera::CameraRenderManager::addOutput(): illegal input/output "
                                 "spec combination"));
}

}  // namespace
}  // namespace camera
