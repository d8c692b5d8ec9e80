/*
 * Sets up the target detector and forwards settings, targets and links to it, converting units on
 * the way: a diagonal angle to a focal length in pixels, and milliseconds to microseconds. Camera
 * settings go to the QR manager as well, so that both trackers work with the same camera. The
 * detector and the slicing creator share targetLinks_ by pointer, so a change of links is made
 * there first and then announced to the detector. Switching tracking off works together with
 * whileEnabled through timesDisabled_.
 */
#include "core/tracking/TrackingController.h"

#include <cpu-features.h>

#include <algorithm>
#include <cmath>

#include "ostrium/log/Log.h"

namespace core::tracking {
namespace {

constexpr int kMaxDetectorThreads = 2;
constexpr int kLargeFrameWidth = 640;
constexpr float kMetresPerMillimetre = 0.001f;
constexpr std::int64_t kMicrosPerMilli = 1000;

}  // namespace

TrackingController::TrackingController()
    : targetDetector_(std::min(android_getCpuCount(), kMaxDetectorThreads), &targetLinks_) {
  setPortraitOrientation(false);
  // Installed in the body because slicingCreator_ is declared after targetDetector_ and does not
  // exist yet when the detector is constructed.
  targetDetector_.setDetectionModeCreator(
      [this](const std::string& targetId) { return slicingCreator_.create(targetId); });
}

void TrackingController::setCameraMatrix(int width, int height, float fieldOfView) {
  // Multiplied as double, so that large sizes cannot overflow an int.
  const double squaredDiagonal = double(width) * width + double(height) * height;
  const float diagonal = std::sqrt(static_cast<float>(squaredDiagonal));
  // Half the diagonal over the tangent of half the angle. For 640 x 480 the diagonal is 800, and
  // with a right angle (about 1.5708) the tangent is 1, so the focal length is 400 pixels. The
  // angle must lie between 0 and pi.
  const float focalLength = 0.5f * diagonal / std::tan(0.5f * fieldOfView);
  zembrit::LogMessage(zembrit::LogLevel::Debug, kControllerLogTag)
      << "setCameraMatrix: f = " << focalLength;

  // Halved as integers, so a height of 481 gives a centre of 240 and not 240.5.
  const Eigen::Vector2f centre = Eigen::Vector2i(width / 2, height / 2).cast<float>();
  targetDetector_.setCameraMatrix(focalLength, focalLength, centre.x(), centre.y());
  qrTrackingManager_.setCamera(focalLength, focalLength, centre.x(), centre.y());
  targetDetector_.setLargeFrame(width >= kLargeFrameWidth);
}

void TrackingController::setTrackingEnabled(bool enabled) {
  // Goes on only for a real change from on to off; repeated calls neither count nor clear.
  if (trackingEnabled_.exchange(enabled) == enabled || enabled) return;
  // Must precede the clearing. A pass that publishes after the clearing then sees the new count
  // and clears again; the other way round, its results could slip in between and stay.
  ++timesDisabled_;
  targetDetector_.clearResultQueue();
}

void TrackingController::setGoogleGlassPerformanceProfile() {
  targetDetector_.setPerformanceProfile(zembrit::tracking::kLowPowerPerformance);
  targetDetector_.setRateProfile(zembrit::tracking::kLowRate);
}

void TrackingController::setCameraDelayBoundaries(int minimumMs, int maximumMs) {
  // The constant is 64 bits wide, and so is the product: 40 ms become 40000.
  targetDetector_.setCameraDelayMinimum(static_cast<std::uint64_t>(minimumMs * kMicrosPerMilli));
  targetDetector_.setCameraDelayMaximum(static_cast<std::uint64_t>(maximumMs * kMicrosPerMilli));
}

void TrackingController::setQRTrackingActive(bool active) {
  qrTrackingActive_ = active;
  if (active) return;
  const std::lock_guard lock(resultsMutex_);
  qrCodeData_.clear();
}

bool TrackingController::addTargetFromFile(const std::string& path, const std::string& targetId) {
  // The factor brings the file's millimetres to the metres of the poses: a width of 200 becomes
  // 0.2.
  return targetDetector_.addTargetFromFile(path, targetId, kMetresPerMillimetre);
}

bool TrackingController::addTargetFromMemory(const unsigned char* data, int size,
                                             const std::string& targetId) {
  return targetDetector_.addTargetFromMemory(data, size, targetId, kMetresPerMillimetre);
}

void TrackingController::setTargetCallbacks(Detector::TargetCallback onAdded,
                                            Detector::TargetCallback onRemoved,
                                            std::function<void()> onAllRemoved,
                                            Detector::TargetCallback onFound,
                                            Detector::TargetCallback onLost) {
  targetDetector_.setTargetCallbacks(std::move(onAdded), std::move(onRemoved),
                                     std::move(onAllRemoved), std::move(onFound),
                                     std::move(onLost));
}

void TrackingController::setDetectionCallbacks(Detector::FrameCallback onAppeared,
                                               Detector::FrameCallback onDisappeared) {
  targetDetector_.setDetectionCallbacks(std::move(onAppeared), std::move(onDisappeared));
}

void TrackingController::addTargetLink(const std::string& from, const std::string& to,
                                       const Eigen::Matrix4f& transform) {
  targetLinks_.addLink(from, to, transform);
  // Both ends are updated, and only after the link is in the graph, because the creator works from
  // that same graph.
  targetDetector_.updateDetectionModeConfiguration(from);
  targetDetector_.updateDetectionModeConfiguration(to);
}

void TrackingController::removeTargetLinks(const std::string& targetId) {
  targetLinks_.removeLinks(targetId);
  targetDetector_.updateDetectionModeConfiguration(targetId);
}

}  // namespace core::tracking
