#pragma once

#include <atomic>
#include <map>
#include <span>

#include "core/qrcode/TrackingManager.h"
#include "core/tracking/CameraFrameBuffers.h"
#include "core/util/ImageData.h"
#include "ostrium/thread/Locked.h"
#include "ostrium/thread/ThreadPool.h"
#include "trevik/tracking/ManagedTargetDetector.h"

namespace core::tracking {

struct TrackedPose {
  std::uint64_t timestamp = 0;  ///< Of the frame that it was found in.
  Eigen::Matrix4f modelView = Eigen::Matrix4f::Zero();
};

/// Takes camera frames, tracks picture targets and QR codes in them on workers of its own, and
/// answers what was where at a given time. Safe on any thread. Timestamps are in microseconds.
class TrackingController {
 public:
  using Detector = zembrit::tracking::ManagedTargetDetector;

  TrackingController();

  // Frames: FrameIntake.cpp. None of these waits for tracking, and a frame stamped 0 is dropped.

  /// Copies a frame, which must be X8.
  void addFrame(std::uint64_t timestamp, const util::ImageData& frame);
  /// Has `fill` write the frame's rows, without gaps, straight into a buffer.
  void addFrame(std::uint64_t timestamp, int width, int height,
                const std::function<void(std::span<unsigned char>)>& fill);

  /// For one feeder that sizes and fills a buffer in steps. Null when none is free.
  std::vector<unsigned char>* lockCameraFrameBuffer(std::uint64_t timestamp);
  void releaseCameraFrameBuffer(int width, int height);

  // Results: TrackingResults.cpp.

  /// What was seen in the latest frame that is not after `timestamp`, followed by the targets that
  /// are only linked to those. Also stores their poses for getModelViewMatrix.
  std::vector<std::string> getDetectedKeys(std::uint64_t timestamp);
  /// All zero for an id that getDetectedKeys has never returned.
  TrackedPose getModelViewMatrix(const std::string& targetId) const;
  /// In the unit of the poses: 1 x 1 for a code, and -1 x -1 for an unknown target.
  std::pair<float, float> getTargetSize(const std::string& targetId) const;
  static bool isQRCode(const std::string& targetId);
  /// Empty for an unknown id.
  std::string getQRCodeData(const std::string& qrId) const;

  // Settings.

  /// The field of view is the diagonal angle in radians.
  void setCameraMatrix(int width, int height, float fieldOfView);
  /// Switching off forgets the results.
  void setTrackingEnabled(bool enabled);
  void setGoogleGlassPerformanceProfile();
  void setImageSmoothing(bool smoothing) { targetDetector_.setImageSmoothing(smoothing); }
  /// True leaves poses in the frame's own orientation. Java's switch of this name is the opposite.
  void setPortraitOrientation(bool value) { targetDetector_.setPortraitOrientation(value ? 1 : 0); }
  void setCameraDelayBoundaries(int minimumMs, int maximumMs);
  std::uint64_t computeCameraDelayTimestamp(std::uint64_t timestamp) const {
    return targetDetector_.computeCameraDelayTimestamp(timestamp);
  }
  /// Switching off forgets the texts.
  void setQRTrackingActive(bool active);
  bool isQRTrackingActive() const { return qrTrackingActive_; }

  // Targets, as the detector has them. Sizes in files are millimetres, and poses are in metres.

  bool addTargetFromFile(const std::string& path, const std::string& targetId);
  bool addTargetFromMemory(const unsigned char* data, int size, const std::string& targetId);
  bool removeTarget(const std::string& targetId) { return targetDetector_.removeTarget(targetId); }
  bool removeAllTargets() { return targetDetector_.removeAllTargets(); }
  bool hasTarget(const std::string& targetId) const { return targetDetector_.hasTarget(targetId); }
  void setTargetActive(const std::string& targetId, bool active) {
    targetDetector_.setTargetActive(targetId, active);
  }
  void setTargetsActive(const std::vector<std::string>& targetIds, bool active) {
    targetDetector_.setTargetsActive(targetIds, active);
  }
  bool isTargetActive(const std::string& targetId) const {
    return targetDetector_.isTargetActive(targetId);
  }
  void resetAllTargetStates() { targetDetector_.resetAllTargetStates(); }
  void setTargetCallbacks(Detector::TargetCallback onAdded, Detector::TargetCallback onRemoved,
                          std::function<void()> onAllRemoved, Detector::TargetCallback onFound,
                          Detector::TargetCallback onLost);
  void setDetectionCallbacks(Detector::FrameCallback onAppeared,
                             Detector::FrameCallback onDisappeared);

  // Links, as TargetLinkGraph has them.

  void addTargetLink(const std::string& from, const std::string& to,
                     const Eigen::Matrix4f& transform);
  void removeTargetLinks(const std::string& targetId);
  void removeAllTargetLinks() { targetLinks_.clear(); }
  std::set<std::string> linkedTargets(const std::string& targetId, bool followReverse) const {
    return targetLinks_.linkedTargets(targetId, followReverse);
  }

 private:
  using Ticket = CameraFrameBuffers::Ticket;

  void submitFrame(const Ticket& ticket, int width, int height);
  void performTracking(const Ticket& ticket);
  void trackQRCodes(std::uint64_t timestamp);
  /// Runs a pass that publishes results, and drops them if tracking was switched off meanwhile.
  void whileEnabled(const std::function<void()>& pass);

  std::atomic<bool> trackingEnabled_ = true;
  std::atomic<unsigned> timesDisabled_ = 0;
  CameraFrameBuffers cameraFrameBuffers_;
  zembrit::thread::Locked<std::optional<Ticket>> lockedBuffer_;  // The stepwise feeder's.

  TargetLinkGraph targetLinks_;
  Detector targetDetector_;
  zembrit::tracking::DetectionModeConfigurationSlicingCreator slicingCreator_{&targetLinks_};

  std::atomic<bool> qrTrackingActive_ = false;
  qrcode::TrackingManager qrTrackingManager_;

  mutable std::mutex resultsMutex_;  // A leaf, for both maps.
  std::map<std::string, std::string> qrCodeData_;
  std::map<std::string, TrackedPose> poses_;

  // Last, so that they finish their tasks while all else is still there.
  zembrit::thread::ThreadPool trackingPool_{1, "Tracking"};
  zembrit::thread::ThreadPool qrPool_{1, "QR"};
};

inline constexpr char kControllerLogTag[] = "TrackingController";

}  // namespace core::tracking
