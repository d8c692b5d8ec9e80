#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

#include "core/tracking/TrackingController.h"
#include "host/LogHistory.h"
#include "ostrium/log/Log.h"
#include "qrcode/Frames.h"
#include "testkit/Matchers.h"
#include "testkit/PlanarScene.h"
#include "testkit/QrCodes.h"

namespace core::tracking {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zembrit::img::GreyImage;

/// How long a wait for the controller may last: far beyond the 0.2 s (72 frames) that the slowest
/// took over 10 runs under ASan, and 0.07 s over 100 in release, so that only a controller that
/// stopped detecting fails it, and then well before the case's time limit, with what it missed.
constexpr auto kPatience = std::chrono::seconds(60);

/// Runs `step` until `done` holds, or fails, saying `what` was not seen, once kPatience has passed.
template <typename Step, typename Done>
testing::AssertionResult waitUntil(Step step, Done done, std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int steps = 0;
  do {
    step();
    ++steps;
    if (done()) return testing::AssertionSuccess();
  } while (std::chrono::steady_clock::now() < deadline);
  return testing::AssertionFailure()
         << what << " not seen in " << kPatience.count() << " s, " << steps << " steps";
}

void yield() {
  std::this_thread::yield();
}

TEST(CameraFrameBuffers, AFrameThatIsBeingReadIsSafeAndOneThatWaitsIsOverwritten) {
  CameraFrameBuffers buffers;
  const auto fill = [&](unsigned char value) {
    const auto ticket = buffers.lock(7).value();  // Repeated timestamps do no harm.
    buffers.pixels(ticket) = {value};
    buffers.unlock(ticket, 1, 1);
    return ticket;
  };
  std::vector<int> seen;
  const auto look = [&](const GreyImage& frame) { seen.push_back(frame(0, 0)); };

  buffers.read(fill(1), [&](const GreyImage& first) {
    const auto second = fill(2), third = fill(3);
    look(first);
    buffers.read(second, look);
    buffers.read(third, [&](const GreyImage& frame) {
      look(frame);
      EXPECT_FALSE(buffers.lock(8));
    });
  });
  EXPECT_THAT(seen, ElementsAre(1, 3));

  EXPECT_ANY_THROW(buffers.read(fill(4), [](const GreyImage&) { throw 1; }));
  EXPECT_TRUE(buffers.lock(9) && buffers.lock(9));
}

class TrackingControllerTest : public testing::Test {
 protected:
  TrackingControllerTest() {
    controller.setCameraMatrix(640, 480, 1);
    addTarget("poster");
  }

  void addTarget(const std::string& id) {
    controller.addTargetFromMemory(file.data(), static_cast<int>(file.size()), id);
  }

  // As the camera's GL thread does. False when both buffers were busy and the frame was dropped.
  bool feed(const GreyImage& image) {
    auto* const pixels = controller.lockCameraFrameBuffer(now += 33'333);
    if (pixels) {
      pixels->assign(image.data, image.data + image.width * image.height);
      controller.releaseCameraFrameBuffer(image.width, image.height);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return pixels != nullptr;
  }

  /// Feeds `image` until `done` holds.
  template <typename Done>
  testing::AssertionResult feedUntil(const GreyImage& image, Done done, std::string_view what) {
    return waitUntil([&] { feed(image); }, done, what);
  }

  testing::AssertionResult feedUntilSeen() {
    return feedUntil(
        frame,
        [&] { return controller.getDetectedKeys(now) == std::vector<std::string>{"poster"}; },
        "the poster alone");
  }

  const testkit::Print print = testkit::printOf("astronaut.jpg");
  const std::vector<unsigned char> file = print.targetFile();
  const GreyImage frame = testkit::PinholeCamera().film(print);
  std::uint64_t now = 0;
  TrackingController controller;
};

TEST_F(TrackingControllerTest, ACarelessFeederLosesNoBuffer) {
  zembrit::setLogLevel(2);
  host::takeLogLines();
  EXPECT_EQ(controller.lockCameraFrameBuffer(0), nullptr);
  controller.releaseCameraFrameBuffer(640, 480);
  EXPECT_THAT(
      host::takeLogLines(),
      ElementsAre("E/TrackingController: releaseCameraFrameBuffer: lockedBufferTimestamp_ = 0"));
  zembrit::setLogLevel(0);

  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(controller.lockCameraFrameBuffer(5), nullptr);
    EXPECT_ANY_THROW(controller.addFrame(6, 640, 480, [](auto) { throw 1; }));
  }
  controller.releaseCameraFrameBuffer(6400, 4800);

  util::ImageData wrong;
  wrong.resize(8, 8, util::PixelFormat::X8X8);
  EXPECT_THAT([&] { controller.addFrame(7, wrong); },
              testkit::FailsWith("Wrong pixel format, expecting PixelFormat::X8 (grayscale)"));
  EXPECT_TRUE(feedUntilSeen());
}

TEST_F(TrackingControllerTest, SwitchingOffForgetsAlsoWhatARunningPassFinds) {
  const auto newestSighting = [&] {
    controller.getDetectedKeys(now);
    return controller.getModelViewMatrix("poster").timestamp;
  };
  ASSERT_TRUE(feedUntilSeen());
  const std::uint64_t before = now;
  ASSERT_TRUE(waitUntil(
      yield, [&] { return newestSighting() == before; }, "a sighting in the last frame fed"));

  // After a long pause the target is lost at the very start of a pass, which then finds it again.
  std::atomic<bool> switched = false;
  controller.setTargetCallbacks({}, {}, {}, {}, [&](const std::string&) {
    if (switched) return;
    controller.setTrackingEnabled(false);
    controller.setTrackingEnabled(true);
    switched = true;
  });
  now += 1'000'000;
  feed(frame);
  const std::uint64_t interrupted = now;
  ASSERT_TRUE(waitUntil(
      yield, [&] { return switched.load(); }, "the loss after the pause"));

  ASSERT_TRUE(feedUntil(
      frame, [&] { return newestSighting() > interrupted; },
      "a sighting after the interrupted pass"));
  EXPECT_THAT(controller.getDetectedKeys(before), IsEmpty());
  EXPECT_THAT(controller.getDetectedKeys(interrupted), IsEmpty());
}

TEST_F(TrackingControllerTest, LinksAreFollowedTheirOwnWayOnly) {
  Eigen::Matrix4f beside = Eigen::Matrix4f::Identity();
  beside(0, 3) = 0.2f;
  controller.addTargetLink("poster", "ahead", beside);
  controller.addTargetLink("behind", "poster", beside);
  std::vector<std::string> keys;
  ASSERT_TRUE(feedUntil(
      frame, [&] { return !(keys = controller.getDetectedKeys(now)).empty(); }, "any key"));
  EXPECT_THAT(keys, ElementsAre("poster", "ahead"));
  const TrackedPose poster = controller.getModelViewMatrix("poster");
  const TrackedPose ahead = controller.getModelViewMatrix("ahead");
  EXPECT_EQ(ahead.timestamp, poster.timestamp);
  EXPECT_TRUE(ahead.modelView.isApprox(poster.modelView * beside));
}

/// Where a point of a target falls in the frame under a pose in one of the two conventions, as the
/// integration guide gives them.
Eigen::Vector2f project(const Eigen::Matrix4f& pose, const Eigen::Vector3f& point,
                        bool portraitConvention) {
  const testkit::PinholeCamera camera;
  const float f = camera.focalLength();
  const Eigen::Vector2f centre(camera.width / 2, camera.height / 2);
  const Eigen::Vector3f eye =
      (pose * Eigen::Vector4f(point.x(), point.y(), point.z(), 1)).head<3>();
  const Eigen::Vector2f upright(-f * eye.x() / eye.z(), f * eye.y() / eye.z());
  return centre + (portraitConvention ? Eigen::Vector2f(upright.y(), -upright.x()) : upright);
}

/// The largest distance between the projected corners of a target and those expected.
float outlineError(const Eigen::Matrix4f& pose, float width, float height, bool portraitConvention,
                   const testkit::Outline& expected) {
  float worst = 0;
  for (int corner = 0; corner < 4; ++corner) {
    const Eigen::Vector3f point((corner % 2 - 0.5F) * width, (0.5F - corner / 2) * height, 0);
    worst =
        std::max(worst, (project(pose, point, portraitConvention) - expected.col(corner)).norm());
  }
  return worst;
}

// A code's poses are in the portrait convention whatever the pictures' orientation: a pose that a
// link carries from one kind to the other is turned into the convention of the target it is for.
TEST_F(TrackingControllerTest, APoseReachedThroughALinkIsInTheConventionOfItsTarget) {
  constexpr float kTolerancePx = 3;
  const std::string code = "qrcode:aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d";
  const GreyImage symbol = testkit::loadQrCode("hello", 8);
  GreyImage codeFrame = testkit::filledImage<unsigned char>(640, 480, 255);
  const Eigen::Vector2f codeCorner(400, 40);  // Far from the centre, which a quarter turn keeps.
  testkit::paste(symbol, codeFrame, static_cast<int>(codeCorner.x()),
                 static_cast<int>(codeCorner.y()));
  const float side = static_cast<float>(symbol.width);
  testkit::Outline codeOutline;
  codeOutline << codeCorner.x(), codeCorner.x() + side, codeCorner.x(), codeCorner.x() + side,
      codeCorner.y(), codeCorner.y(), codeCorner.y() + side, codeCorner.y() + side;

  const testkit::PinholeCamera camera;
  const testkit::View aside{.fill = 0.5F, .shiftX = 0.2F, .shiftY = 0.1F};
  const GreyImage posterFrame = camera.film(print, aside);
  const testkit::Outline posterOutline = camera.outlineOf(print, camera.poseOf(print, aside));

  controller.setQRTrackingActive(true);
  controller.addTargetLink(code, "label", Eigen::Matrix4f::Identity());
  controller.addTargetLink("poster", "qrcode:beside", Eigen::Matrix4f::Identity());
  for (const bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    controller.setPortraitOrientation(!portrait);  // True keeps the frame upright.
    const auto reports = [&](const std::string& id) {
      const auto keys = controller.getDetectedKeys(now);
      return std::find(keys.begin(), keys.end(), id) != keys.end();
    };
    ASSERT_TRUE(feedUntil(
        codeFrame, [&] { return reports("label"); }, "the label"));
    EXPECT_LT(outlineError(controller.getModelViewMatrix(code).modelView, 1, 1, true, codeOutline),
              kTolerancePx);
    EXPECT_LT(
        outlineError(controller.getModelViewMatrix("label").modelView, 1, 1, portrait, codeOutline),
        kTolerancePx);

    ASSERT_TRUE(feedUntil(
        posterFrame, [&] { return reports("qrcode:beside"); }, "the code"));
    EXPECT_LT(outlineError(controller.getModelViewMatrix("poster").modelView, print.width,
                           print.height, portrait, posterOutline),
              kTolerancePx);
    EXPECT_LT(outlineError(controller.getModelViewMatrix("qrcode:beside").modelView, print.width,
                           print.height, true, posterOutline),
              kTolerancePx);
  }
}

TEST_F(TrackingControllerTest, ACodeWhoseTextIsForgottenIsNoLongerReported) {
  // How long a frame may take to be read, in milliseconds: long enough for an emulated processor.
  constexpr int kPatienceMs = 5'000;
  const std::vector<std::string> hello{"qrcode:aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d"};
  const std::vector<std::string> address{"qrcode:54c1cd4fbf2265a239221643a33b116e75ffbfac"};
  // The frames of the first code that the controller took. The QR worker may have skipped the last
  // of them while it read an earlier one, so those report no code.
  std::vector<std::uint64_t> readable;
  controller.setQRTrackingActive(true);
  ASSERT_TRUE(waitUntil(
      [&] {
        if (feed(qrcode::helloFrame())) readable.push_back(now);
      },
      [&] { return controller.getDetectedKeys(now) == hello; }, "the first code"));
  // Two seconds later the damaged code is still found and posed near its last pose, but its text
  // is no longer known.
  now += 2'000'000;
  std::vector<std::uint64_t> damaged;
  ASSERT_TRUE(waitUntil(
      [&] {
        if (feed(qrcode::damagedFrame())) damaged.push_back(now);
      },
      [&] { return damaged.size() == 10; }, "ten damaged frames taken"));
  // Then the QR worker has run every frame before. Another code, so that no frame of this one
  // follows from which the damaged frames could be interpolated. Each of its frames gets time to be
  // read before the next comes, so that few follow, and the frames before stay queued.
  const GreyImage other = testkit::centredOnWhite(testkit::loadQrCode("address", 8));
  const auto showOther = [&] {
    if (!feed(other)) return;
    for (int waited = 0; waited < kPatienceMs && controller.getDetectedKeys(now) != address;
         ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  ASSERT_TRUE(waitUntil(
      showOther, [&] { return controller.getDetectedKeys(now) == address; }, "the other code"));
  ASSERT_TRUE(std::ranges::any_of(readable, [&](std::uint64_t timestamp) {
    return controller.getDetectedKeys(timestamp) == hello;
  })) << "the damaged frames are still queued";
  for (const std::uint64_t timestamp : damaged) {
    EXPECT_THAT(controller.getDetectedKeys(timestamp), IsEmpty());
  }
}

TEST_F(TrackingControllerTest, EverythingMayChangeWhileFramesArrive) {
  std::atomic<bool> done = false;
  std::thread editor([&] {
    for (int i = 0; !done; ++i) {
      addTarget("extra");
      controller.addTargetLink("poster", "extra", Eigen::Matrix4f::Identity());
      controller.setQRTrackingActive(i % 4 != 0);
      controller.setTrackingEnabled(i % 8 != 0);
      controller.setCameraMatrix(640, 480, 1);
      for (const auto& id : controller.getDetectedKeys(UINT64_MAX)) controller.getQRCodeData(id);
      controller.removeAllTargetLinks();
      controller.removeTarget("extra");
    }
  });
  const GreyImage code = testkit::centredOnWhite(testkit::loadQrCode("hello", 8));
  std::thread secondFeeder([&] {
    util::ImageData small;
    small.assign(320, 240, util::PixelFormat::X8, frame.data, false);
    for (std::uint64_t i = 0; i < 100; ++i) controller.addFrame(i / 2, small);
  });
  for (int i = 0; i < 100; ++i) feed(i % 20 < 15 ? frame : code);
  done = true;
  editor.join();
  secondFeeder.join();

  controller.setTrackingEnabled(true);
  EXPECT_TRUE(feedUntilSeen());
}

}  // namespace
}  // namespace core::tracking
