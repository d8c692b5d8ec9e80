#pragma once

#include <boost/circular_buffer.hpp>

#include <deque>
#include <functional>
#include <mutex>
#include <random>

#include "ostrium/thread/Locked.h"
#include "ostrium/thread/ThreadPool.h"
#include "trevik/corner/OASTCornerDetector.h"
#include "trevik/feature/DescriptorMatcher.h"
#include "trevik/tracking/DetectorSettings.h"
#include "trevik/tracking/ErrorHistogram.h"
#include "trevik/tracking/FrameCoverage.h"
#include "trevik/tracking/ImagePyramid.h"
#include "trevik/tracking/MatchStatistics.h"
#include "trevik/tracking/PatchFrame.h"
#include "trevik/tracking/StageTimes.h"
#include "trevik/tracking/TargetDetectionResult.h"
#include "trevik/tracking/TargetInfo.h"
#include "trevik/tracking/TargetLinkGraph.h"

namespace zembrit::tracking {

inline constexpr char kDetectorLogTag[] = "TargetDetector";

/// How much detection counts against patch tracking in a frame: as chosen, and as the ramp of
/// patch inliers alone gives it, below what a long streak of low weights or a refresh raises it to.
struct DetectionWeight {
  float chosen;
  float ramp;
};

/// Finds picture targets in camera frames and follows them. TargetDatabase puts the targets in, and
/// ManagedTargetDetector is what the rest of the engine uses. Start reading at `detect`, in
/// DetectionPipeline.cpp; each stage has a source of its own.
///
/// Settings and targets may be changed on any thread at any time, and count from the next frame.
/// The few operations marked "between frames" wait for a running frame to end.
class TargetDetector {
 public:
  using Configuration = tracking::Configuration;
  using RampParameters = tracking::RampParameters;

  /// The graph must outlive the detector. Without one no targets are linked.
  explicit TargetDetector(const core::tracking::TargetLinkGraph* linkGraph);

  /// Gives a result for each target whose pose this frame measured, most inliers first. The two
  /// images receive the frame's gradients if the settings ask for them. The pointers may be null.
  void detect(std::uint64_t timestamp, const img::GreyImage& frame, img::GreyImage& gradientImage2,
              img::GreyImage& gradientImage1, DetectionResults& results,
              TargetDetectorOptionalData* optional, MatchStatistics* statistics);

  // Settings, which DetectorSettings describes.

  /// The focal lengths and the principal point, in pixels.
  void setCameraMatrix(float fx, float fy, float cx, float cy);
  /// At least 1, the caller's included. Between frames.
  void setNumThreads(int count);
  void setLargeFrame(bool large) { set(&DetectorSettings::largeFrame, large); }
  bool isLargeFrame() const { return settings().largeFrame; }
  void setImageSmoothing(bool smoothing) { set(&DetectorSettings::imageSmoothing, smoothing); }
  void setPortraitOrientation(int value) { set(&DetectorSettings::portraitOrientation, value); }
  void setUseProjectiveBasis(int value) { set(&DetectorSettings::useProjectiveBasis, value); }
  int getUseProjectiveBasis() const { return settings().useProjectiveBasis; }
  void setRefineHomographyLM(int value) { set(&DetectorSettings::refineHomographyLM, value); }
  int getRefineHomographyLM() const { return settings().refineHomographyLM; }
  void setProfileSetting(int value) { set(&DetectorSettings::profileSetting, value); }
  int getProfileSetting() const { return settings().profileSetting; }
  void setRampParameters(const RampParameters& ramp, int lowWeightFrameLimit, int refreshPeriod);
  float evaluateRamp(unsigned start, unsigned count) const;
  void setGuideHomography(const Eigen::Matrix3f& guide);
  /// Held within 12 to 60. Each frame sets it anew, from the number of sliced targets.
  void setScanCount(unsigned count);
  unsigned getScanCount() const { return settings().scanCount; }
  /// 0 counts as 1.
  void setScanSliceDivisor(int divisor);
  int getScanSliceDivisor() const { return settings().scanSliceDivisor; }
  void setMaxTrackedPerFrame(int count) { set(&DetectorSettings::maxTrackedPerFrame, count); }
  int getMaxTrackedPerFrame() const { return settings().maxTrackedPerFrame; }

  // Both throw for any mode but kSliced and kFocused.
  Configuration getConfiguration(int mode) const;
  void setConfiguration(int mode, const Configuration& configuration);

  DetectorSettings settings() const { return settings_.get(); }
  /// For changes of which no frame may see only some.
  void changeSettings(const std::function<void(DetectorSettings&)>& change) {
    settings_.with(change);
  }

  // Targets. An unknown id changes nothing, and has the sizes -1, no mode, and is not active.

  int getNumberOfTargets() const;
  bool hasTarget(const std::string& id) const;
  std::vector<std::string> getTargetIds() const;
  std::pair<int, int> getTargetImageSize(const std::string& id) const;
  std::pair<float, float> getTargetSize(const std::string& id) const;
  bool isTargetActive(const std::string& id) const;
  void setTargetActive(const std::string& id, bool active);
  /// Stops at the first unknown id.
  void setTargetsActive(const std::vector<std::string>& ids, bool active);
  int getTargetMode(const std::string& id) const;
  void setTargetMode(const std::string& id, int mode);
  void setTargetModes(const std::vector<std::pair<std::string, int>>& modes);
  void setAllTargetModes(int mode);
  void setHomographyCorrection(const std::string& id, const Eigen::Matrix3f& correction);
  void resetHomographyCorrections();
  /// Whether a focused target relearns its descriptors from the frames. Off drops its statistics.
  void setTargetModelUpdate(const std::string& id, bool enabled);
  /// Drops the statistics of all targets.
  void resetAllTargetStates();
  /// One more than the highest level of any feature that a target ever had.
  unsigned getPyramidLevelCount() const;

  // Both throw for an unknown id. No frame may run, nor the target go, while the result is in use.
  const feature::LuminanceFingerprint& getTargetFingerprint(const std::string& id) const;
  TargetInfo& getTargetInfoStructure(const std::string& id);

  // Between frames.
  void clearTargetHistories();
  /// Also counts frames from 0, and lets the next frame choose its pyramid level anew.
  void resetDetectionState();
  /// See TargetInfo::reduceFeatures. Returns the number of features before and after.
  std::pair<unsigned, unsigned> reduceTargetFeatures(const std::string& id, float keepFraction);

  // The stages, for the thread that runs the frames. Each fills the newest entry of a history.

  /// For each focused target that was found lately: its pose, and those of its linked targets.
  using Selection = std::map<std::string, core::tracking::TargetLinkGraph::Poses>;
  /// Where patch tracking is to look for each target in the next frame.
  using RegionCache = std::map<std::string, Quad>;

  struct DetectionSummary {
    int prosacResult;  ///< The number of hypotheses.
    float inlierRatio;
  };

  /// Latches the settings and the targets' switches for the stages, and returns the targets.
  TargetMap takeSnapshot();

  // FrameStages.cpp
  void beginFrame(std::uint64_t timestamp, const img::GreyImage& frame,
                  img::GreyImage& gradientImage1, img::GreyImage& gradientImage2);
  void buildPyramid();
  void detectCorners(int cornerThreshold, int maxCorners, TargetDetectorOptionalData* optional);
  void extractFrameFeatures(unsigned maxFeaturesPerLevel, Features& features);

  // PatchTracking.cpp
  void trackPatches(const TargetMap& snapshot, int minTrackingInliers);
  static const HistoryEntry* lastTrackedEntry(const TargetInfo& target);
  Quad targetRegion(const TargetInfo& target, const HistoryEntry& entry) const;
  /// From five matches of patches up, sorted here: the motion from the current frame to the stored
  /// one, if it has inliers and is plausible. The inliers are kept either way.
  bool estimatePatchStep(Matches& matches, const PatchFrame& current, const PatchFrame& stored,
                         Eigen::Matrix3f& step, InlierList& inliers);

  // InterFrameTracking.cpp: tracking by descriptors, which `detect` does not use.
  void trackInterFrame(TargetInfo& target, const Features& frameFeatures, int, int);
  void trackInterFrame(const Configuration& configuration, const Features& frameFeatures, int, int,
                       TargetInfo& target);

  // TargetSelection.cpp
  Selection selectLinkedPoses(const TargetMap& snapshot) const;
  void recordErrorHistogram(const TargetInfo& target);
  void recordGoodMatchCount(const TargetInfo& target, const Features& frameFeatures, int maxError);

  // TargetVisibility.cpp
  void rankLinkedTargets(const TargetMap& snapshot, TargetInfo& target, const Selection& selection,
                         FrameSize frame, TargetList& candidates) const;
  void updateRegionCache(const TargetMap& snapshot, const TargetInfo& target,
                         const Selection& selection, FrameSize frame, RegionCache& cache) const;

  // CorrespondenceStage.cpp
  void findCorrespondences(TargetInfo& target, const Features& frameFeatures,
                           MatchStatistics* statistics);
  void selectReferenceLevels(TargetInfo& target) const;

  // HomographyStage.cpp
  DetectionSummary detectHomography(TargetInfo& target, const Features& frameFeatures);

  // TargetLocation.cpp
  /// Fills nothing, unlike the stages around it: the convex hull of the frame positions that the
  /// entry's valid homographies rest on.
  Polygon outlineOf(const HistoryEntry& entry, const Features& frameFeatures) const;

  // PoseStage.cpp
  void estimatePoses(TargetInfo& target, float detectionWeight, bool rejectPoseJumps) const;
  static void smoothPose(TargetInfo& target);

  // AdaptiveModel.cpp
  void updateFeatureHistograms(const Features& frameFeatures, TargetInfo& target);

  const StageTimes& stageTimes() const { return stageTimes_; }

 private:
  friend class TargetDatabase;
  struct Pass;
  struct HomographyFit;

  /// What a frame does on one level of the pyramid.
  struct LevelFlags {
    bool corners = false;
    bool features = false;
    bool buildOnly = false;
  };

  template <typename T>
  void set(T DetectorSettings::*setting, T value) {
    settings_.with([&](DetectorSettings& settings) { settings.*setting = value; });
  }

  // These take targetsMutex_. The first returns whether the id is known.
  bool withTarget(const std::string& id, const std::function<void(TargetInfo&)>& action) const;
  void withEachTarget(const std::function<void(TargetInfo&)>& action) const;

  /// Of the running frame.
  const Configuration& configurationOf(const TargetInfo& target);
  geom::CameraMatrix<float> cameraMatrix() const;
  Quad projectTarget(const TargetInfo& target, const Eigen::Matrix4f& modelView) const;

  // DetectionPipeline.cpp
  bool beginPass(Pass& pass);
  bool findCorners(const Pass& pass, TargetDetectorOptionalData* optional);
  void followFocusedTargets(const Pass& pass);
  void matchTarget(Pass& pass, TargetInfo& target);
  void endPass(const Pass& pass, std::size_t resultCount);

  // WorkList.cpp
  TargetList chooseWorkList(Pass& pass);
  void sortTarget(Pass& pass, TargetInfo& target);
  void rankByMatches(TargetList& targets, std::size_t featureCount) const;
  void prepareRecords(const TargetMap& snapshot);
  void ageRecords(const TargetMap& snapshot);

  // TargetLocation.cpp
  bool locateTarget(Pass& pass, TargetInfo& target);
  DetectionWeight chooseDetectionWeight(const HistoryEntry& entry, int minTrackingInliers);

  // PatchTracking.cpp
  void storePatchFrame();
  void trackTarget(TargetInfo& target, const PatchFrame& stored, int minTrackingInliers);

  // HomographyStage.cpp
  int fitHomography(const estim::Correspondences& record, const HomographyFit& fit,
                    Eigen::Matrix3f& homography, InlierList& inliers);

  const core::tracking::TargetLinkGraph* const linkGraph_;
  thread::Locked<DetectorSettings> settings_;

  mutable std::mutex targetsMutex_;
  TargetMap targets_;
  unsigned pyramidLevelCount_ = 0;

  /// Held by `detect`, and taken before the other locks. It guards all that follows.
  std::mutex frameMutex_;
  DetectorSettings latched_;
  std::uint64_t timestamp_ = 0;
  img::GreyImage frame_;  // A view.
  unsigned frameCounter_ = 0;
  std::int64_t lowWeightStreak_ = 0;  // One for all targets.
  std::vector<LevelFlags> levelFlags_;

  int numThreads_ = 1;
  thread::ThreadPool threadPool_{"TrackingPool"};
  corner::OAST916CornerDetector cornerDetector_;
  const feature::hip::RotatedPatternTable patternTable_;
  const feature::hip::RotatedPatternTable* const patternTableRef_ = &patternTable_;
  feature::LuminanceMatcher descriptorMatcher_;
  LuminancePyramid pyramid_;
  std::mt19937 randomEngine_;

  std::vector<std::unique_ptr<PatchFrame>> patchFrames_;  // Oldest first.
  std::deque<std::unique_ptr<PatchFrame>> patchFramePool_;
  std::map<std::string, boost::circular_buffer<ErrorHistogram>> errorHistograms_;
  std::map<std::string, boost::circular_buffer<int>> goodMatchCounts_;
  RegionCache regionCache_;
  StageTimes stageTimes_;
};

}  // namespace zembrit::tracking
