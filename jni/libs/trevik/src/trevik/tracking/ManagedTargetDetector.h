#pragma once

#include <atomic>

#include "trevik/tracking/DetectionModeRegistry.h"
#include "trevik/tracking/FrameTiming.h"
#include "trevik/tracking/ResultQueue.h"
#include "trevik/tracking/TargetDatabase.h"
#include "trevik/tracking/TargetDetector.h"

namespace zembrit::tracking {

/// How much each frame may cost.
enum PerformanceProfile : int { kFullPerformance, kSingleThreadPerformance, kLowPowerPerformance };

/// How much detection goes on while patch tracking holds a target.
enum RateProfile : int { kLowestRate, kLowRate, kMediumRate, kHighRate, kHighestRate };

/// The target detector as the engine uses it: with counted targets, modes that follow what is in
/// view, and results that can be asked for by timestamp. Timestamps are in microseconds.
///
/// Every operation is safe on any thread, but `detect` takes one frame at a time. Callbacks and the
/// mode creator run under the main lock, and must not call this object.
class ManagedTargetDetector : private TargetDetector {
 public:
  using TargetCallback = std::function<void(const std::string& id)>;
  using FrameCallback = std::function<void(const img::GreyImage& frame)>;

  /// Fewer than one thread counts as one. The graph must outlive the detector, or be null.
  ManagedTargetDetector(int numThreads, const core::tracking::TargetLinkGraph* linkGraph);

  // Frames and results: ManagedDetection.cpp.

  /// Publishes the frame's results and returns their ids: most inliers first, or sorted while a
  /// detection callback is set. A new target is not looked for until 0.2 s have found nothing.
  std::vector<std::string> detect(std::uint64_t timestamp, const img::GreyImage& frame);

  /// Publishes results from elsewhere, whose ids need not be targets.
  void addExternalResults(std::uint64_t timestamp, const DetectionResults& results);
  void clearResultQueue() { resultQueue_.clear(); }

  // Of the frame that ResultQueue::entryFor chooses; none where a gap in the frames lies between
  // it and the timestamp (FrameTiming::shortestGap).

  /// Leaves out the targets whose poses are of the orientation that was set before the current one.
  std::vector<DetectedKey> getDetectedKeys(std::uint64_t timestamp);
  std::shared_ptr<TargetDetectorOptionalData> getOptionalData(std::uint64_t timestamp);
  /// Appends them, strongest first. There are none unless `setKeepCorners` asked for them.
  void getCorners(std::uint64_t timestamp, std::vector<Point>& out);
  void setKeepCorners(bool keep) { keepCorners_ = keep; }

  /// The time of the camera frame that goes with the current results; 0, which is no frame, when
  /// the delay reaches back before the clock's start.
  std::uint64_t computeCameraDelayTimestamp(std::uint64_t timestamp) const {
    const std::uint64_t delay = timing_.cameraDelay();
    return timestamp > delay ? timestamp - delay : 0;
  }
  void setCameraDelayMinimum(std::uint64_t delay) { timing_.setCameraDelayMinimum(delay); }
  void setCameraDelayMaximum(std::uint64_t delay) { timing_.setCameraDelayMaximum(delay); }
  std::uint64_t meanFrameInterval() const { return timing_.meanFrameInterval(); }

  // Targets, as in TargetDatabase. Adding a known id only counts it, and each add needs a remove.

  bool addTargetFromFile(const std::string& path, const std::string& id, float scale);
  bool addTargetFromMemory(const unsigned char* data, int size, const std::string& id, float scale);
  bool addTargetFromImage(const img::GreyImage& picture, float targetWidth, float targetHeight,
                          const std::string& id);
  bool addTargetFromImage(const img::RgbImage& picture, float targetWidth, float targetHeight,
                          const std::string& id);
  bool addTargetFromImage(const img::RgbaImage& picture, float targetWidth, float targetHeight,
                          const std::string& id, bool alphaFirst);
  bool removeTarget(const std::string& id);
  bool removeAllTargets();
  bool hasTarget(const std::string& id) const;

  /// Makes the default configuration anew. Those of the targets stay.
  void setDetectionModeCreator(const DetectionModeCreator& creator);
  /// For when the target's links have changed.
  void updateDetectionModeConfiguration(const std::string& id);

  /// A target is lost 0.4 s after its last result. An empty function is not called.
  void setTargetCallbacks(TargetCallback onTargetAdded, TargetCallback onTargetRemoved,
                          std::function<void()> onAllTargetsRemoved, TargetCallback onTargetFound,
                          TargetCallback onTargetLost);
  /// For a frame that has an id which the one before had not, and the other way round.
  void setDetectionCallbacks(FrameCallback onTargetsAppeared, FrameCallback onTargetsDisappeared);

  // These ignore values that they do not know.
  void setPerformanceProfile(int profile);
  void setRateProfile(int profile);
  void setPortraitOrientation(int orientation);
  int getPortraitOrientation() const { return settings().portraitOrientation; }

  using TargetDetector::getNumberOfTargets;
  using TargetDetector::getTargetIds;
  using TargetDetector::getTargetImageSize;
  using TargetDetector::getTargetSize;
  using TargetDetector::isTargetActive;
  using TargetDetector::resetAllTargetStates;
  using TargetDetector::resetDetectionState;
  using TargetDetector::resetHomographyCorrections;
  using TargetDetector::setCameraMatrix;
  using TargetDetector::setHomographyCorrection;
  using TargetDetector::setImageSmoothing;
  using TargetDetector::setLargeFrame;
  using TargetDetector::setMaxTrackedPerFrame;
  using TargetDetector::setScanCount;
  using TargetDetector::setScanSliceDivisor;
  using TargetDetector::setTargetActive;
  using TargetDetector::setTargetModelUpdate;
  using TargetDetector::setTargetsActive;

  /// The detector underneath, for what is not passed through.
  tracking::TargetDetector& unmanaged() { return *this; }

 private:
  /// `load` installs the target and returns whether it did.
  bool addTarget(const std::string& id, const std::function<bool()>& load);

  void assignModes();
  DetectionResults runPipeline(std::uint64_t timestamp, const img::GreyImage& frame);

  // These need mutex_.
  void expireTargets(std::uint64_t timestamp);
  void recordSighting(const TargetDetectionResult& result);
  void announceChanges(std::vector<std::string>& ids, const img::GreyImage& frame);

  TargetDatabase targetDatabase_{this};
  ResultQueue resultQueue_;
  FrameTiming timing_;
  std::atomic<bool> keepCorners_ = false;
  std::uint64_t lastDetectionDurationUs_ = 0;  // Only `detect` touches it.

  /// The main lock, for all that follows. It comes before the detector's and the queue's locks, and
  /// is not held while a frame is worked on.
  mutable std::mutex mutex_;
  DetectionModeRegistry detectionModeRegistry_{this};
  std::map<std::string, int> referenceCounts_;
  std::map<std::string, std::uint64_t> lastDetectionTimestamps_;
  std::vector<std::string> previousDetectedIds_;
  DetectionModeCreator detectionModeCreator_;
  TargetCallback onTargetAdded_;
  TargetCallback onTargetRemoved_;
  std::function<void()> onAllTargetsRemoved_;
  TargetCallback onTargetFound_;
  TargetCallback onTargetLost_;
  FrameCallback onTargetsDisappeared_;
  FrameCallback onTargetsAppeared_;
};

}  // namespace zembrit::tracking
