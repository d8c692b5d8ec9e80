/*
 * Takes in a frame either in one call, addFrame, or in two steps, lockCameraFrameBuffer and
 * releaseCameraFrameBuffer; both ways end in submitFrame. That opens the buffer for reading and
 * queues a detection task that holds the ticket. With QR tracking on, it also passes the pixels to
 * the QR manager and queues a task that holds only the timestamp. Both tasks work inside
 * whileEnabled, which withdraws their results if tracking went off while they ran.
 */
#include <algorithm>

#include "core/qrcode/QRCodeId.h"
#include "core/tracking/TrackingController.h"
#include "ostrium/log/Failure.h"
#include "ostrium/log/Log.h"
#include "ostrium/util/CheckedSize.h"

// The road of a frame through the TrackingController: into a buffer, and on to the two workers.

namespace core::tracking {
namespace {

using zembrit::LogLevel;
using zembrit::LogMessage;
using zembrit::img::GreyImage;

constexpr int kInliersOfACode = 4;

}  // namespace

void TrackingController::addFrame(std::uint64_t timestamp, const util::ImageData& frame) {
  // Comes before the format check, so a frame of the wrong format throws only while tracking is on
  // and the frame is not empty.
  if (!trackingEnabled_ || frame.width == 0 || frame.height == 0 || !frame.data) return;
  if (frame.format != util::PixelFormat::X8) {
    throwLoggedRuntimeError("Wrong pixel format, expecting PixelFormat::X8 (grayscale)");
  }
  // The span is width * height bytes long, which equals the source's size only because X8 has one
  // byte per pixel.
  addFrame(timestamp, frame.width, frame.height, [&](std::span<unsigned char> pixels) {
    std::copy_n(frame.data, pixels.size(), pixels.begin());
  });
}

void TrackingController::addFrame(std::uint64_t timestamp, int width, int height,
                                  const std::function<void(std::span<unsigned char>)>& fill) {
  if (!trackingEnabled_ || width == 0 || height == 0 || timestamp == 0) return;
  const auto bytes = zembrit::util::checkedSize(width, height);
  // Zero sizes have returned above, so what throws here is a negative or too large size, and it
  // does so before a buffer is locked.
  if (!bytes) throwLoggedRuntimeError("addFrame: illegal frame size");

  const auto ticket = cameraFrameBuffers_.lock(timestamp);
  if (!ticket) {
    LogMessage(LogLevel::Error, kControllerLogTag)
        << "addFrame: failed to lock camera frame buffer";
    return;
  }
  try {
    std::vector<unsigned char>& pixels = cameraFrameBuffers_.pixels(*ticket);
    pixels.resize(*bytes);
    fill(pixels);
  } catch (...) {
    // A size of 0 x 0 frees the buffer and voids the ticket. Without this a throwing `fill` would
    // leave the buffer locked, and after two of them no frame could get in.
    cameraFrameBuffers_.unlock(*ticket, 0, 0);
    throw;
  }
  submitFrame(*ticket, width, height);
}

std::vector<unsigned char>* TrackingController::lockCameraFrameBuffer(std::uint64_t timestamp) {
  // A feeder that locks again without releasing gives up its earlier buffer here. Taking the
  // ticket out of lockedBuffer_ in one exchange ensures that it is unlocked only once.
  if (const auto abandoned = lockedBuffer_.exchange({}))
    cameraFrameBuffers_.unlock(*abandoned, 0, 0);
  const auto ticket = timestamp == 0 ? std::nullopt : cameraFrameBuffers_.lock(timestamp);
  lockedBuffer_.set(ticket);
  return ticket ? &cameraFrameBuffers_.pixels(*ticket) : nullptr;
}

void TrackingController::releaseCameraFrameBuffer(int width, int height) {
  if (const auto ticket = lockedBuffer_.exchange({})) return submitFrame(*ticket, width, height);
  LogMessage(LogLevel::Error, kControllerLogTag)
      << "releaseCameraFrameBuffer: lockedBufferTimestamp_ = 0";
}

void TrackingController::submitFrame(const Ticket& ticket, int width, int height) {
  // False also when the stepwise feeder sized the vector below width * height; such a frame goes
  // no further.
  if (!cameraFrameBuffers_.unlock(ticket, width, height)) return;
  // The task may start late, when a newer frame has taken the buffer. The read in performTracking
  // then finds another filling number and skips the detection.
  trackingPool_.addTask(&TrackingController::performTracking, this, ticket);
  if (!qrTrackingActive_) return;

  // The QR task has no ticket to read the buffer with, so the pixels are handed over here, while
  // the read pins them.
  cameraFrameBuffers_.read(ticket, [&](const GreyImage& frame) {
    if (qrTrackingManager_.queueFrame(ticket.timestamp, frame.data, frame.stride, frame.width,
                                      frame.height)) {
      qrPool_.addTask(&TrackingController::trackQRCodes, this, ticket.timestamp);
    }
  });
}

void TrackingController::performTracking(const Ticket& ticket) {
  LogMessage(LogLevel::Verbose, kControllerLogTag) << "performTracking: " << ticket.timestamp;
  whileEnabled([&] {
    cameraFrameBuffers_.read(
        ticket, [&](const GreyImage& frame) { targetDetector_.detect(ticket.timestamp, frame); });
  });
}

void TrackingController::trackQRCodes(std::uint64_t timestamp) {
  whileEnabled([&] {
    zembrit::tracking::DetectionResults external;
    for (const qrcode::QRCodeResult& code : qrTrackingManager_.process(timestamp)) {
      if (code.text.empty()) continue;
      const std::string id = qrcode::idOfText(code.text);
      // Held for one code at a time and released before addExternalResults, so that the detector
      // is never called under this mutex.
      const std::lock_guard lock(resultsMutex_);
      // The text is kept even when the pose is not valid, and a known id keeps the text it has.
      qrCodeData_.try_emplace(id, code.text);
      if (!code.poseValid) continue;
      external.push_back({.targetId = id,
                          .timestamp = timestamp,
                          .pose = code.pose,
                          .modelView = code.modelViewMatrix(),
                          .tracked = true,
                          .inlierCount = kInliersOfACode});
    }
    targetDetector_.addExternalResults(timestamp, external);
  });
}

void TrackingController::whileEnabled(const std::function<void()>& pass) {
  // The count must be read before the flag. In the other order, a switch-off between the two reads
  // would already be in the count, and the results of this pass would stay.
  const unsigned timesDisabled = timesDisabled_;
  if (!trackingEnabled_) return;
  pass();
  // The flag alone would miss an off and on during the pass: it is true again, but the count has
  // gone from, say, 3 to 4.
  if (timesDisabled != timesDisabled_) targetDetector_.clearResultQueue();
}

}  // namespace core::tracking
