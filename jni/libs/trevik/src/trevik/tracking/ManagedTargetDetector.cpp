/*
 * Configures the detector and counts the users of each target. The add methods differ in the
 * loader that they pass to addTarget, which runs it under the main lock when the id is new and
 * then sets up the count, the mode configuration and the callback. removeTarget undoes this when
 * the last user is gone. Profiles are rows of constant tables, picked by index and handed on as
 * settings.
 */
#include "trevik/tracking/ManagedTargetDetector.h"

namespace zembrit::tracking {
namespace {

constexpr std::uint32_t kQueuedFrames = 50;
constexpr int kProfileSetting = 3;

// Holding functions instead of configurations lets the table be constexpr. A preset is asked for
// when its profile is set.
struct Performance {
  int useProjectiveBasis;
  const Configuration& (*sliced)();
  const Configuration& (*focused)();
};

/// By PerformanceProfile.
constexpr Performance kPerformances[] = {
    {0, configurationPresetA1, configurationPresetA0},
    {1, configurationPresetA1, configurationPresetA2},
    {1, configurationPresetA4, configurationPresetA5},
};

struct Rate {
  float rampEnd;
  int lowWeightFrameLimit;
  int refreshPeriod;
};

/// By RateProfile.
constexpr int kNever = -1;
// The order of the rows must follow the enum: kMediumRate is 2 and picks {60, 4, 30}, which the
// constructor sets.
constexpr Rate kRates[] = {
    {30, kNever, kNever}, {30, 8, 60}, {60, 4, 30}, {120, 3, 30}, {150, 2, 30},
};

}  // namespace

ManagedTargetDetector::ManagedTargetDetector(int numThreads,
                                             const core::tracking::TargetLinkGraph* linkGraph)
    : TargetDetector(linkGraph), resultQueue_(kQueuedFrames) {
  // Counts of zero or below also get the profile for a single thread.
  setPerformanceProfile(numThreads <= 1 ? kSingleThreadPerformance : kFullPerformance);
  setRateProfile(kMediumRate);
  setNumThreads(numThreads);
  setDetectionModeCreator(createSimpleDetectionModeConfiguration);
}

void ManagedTargetDetector::setPerformanceProfile(int profile) {
  changeSettings([&](DetectorSettings& settings) {
    settings.profileSetting = kProfileSetting;
    // An unknown profile ends here, before it could index outside the table. The presets in use
    // stay, while profileSetting has been set by then.
    if (profile < 0 || profile >= std::ssize(kPerformances)) return;
    const Performance& performance = kPerformances[profile];
    settings.useProjectiveBasis = performance.useProjectiveBasis;
    settings.refineHomographyLM = 0;
    settings.sliced = performance.sliced();
    settings.focused = performance.focused();
  });
}

void ManagedTargetDetector::setRateProfile(int profile) {
  if (profile < 0 || profile >= std::ssize(kRates)) return;
  const Rate& rate = kRates[profile];
  // Ramp parameters that are not named here take their default values.
  setRampParameters({.rampEnd = rate.rampEnd}, rate.lowWeightFrameLimit, rate.refreshPeriod);
}

void ManagedTargetDetector::setPortraitOrientation(int orientation) {
  if (orientation == 0 || orientation == 1) TargetDetector::setPortraitOrientation(orientation);
}

void ManagedTargetDetector::setTargetCallbacks(TargetCallback onTargetAdded,
                                               TargetCallback onTargetRemoved,
                                               std::function<void()> onAllTargetsRemoved,
                                               TargetCallback onTargetFound,
                                               TargetCallback onTargetLost) {
  // Callbacks run under this lock, so none is replaced while it is running.
  const std::lock_guard lock(mutex_);
  onTargetAdded_ = std::move(onTargetAdded);
  onTargetRemoved_ = std::move(onTargetRemoved);
  onAllTargetsRemoved_ = std::move(onAllTargetsRemoved);
  onTargetFound_ = std::move(onTargetFound);
  onTargetLost_ = std::move(onTargetLost);
}

void ManagedTargetDetector::setDetectionCallbacks(FrameCallback onTargetsAppeared,
                                                  FrameCallback onTargetsDisappeared) {
  const std::lock_guard lock(mutex_);
  onTargetsAppeared_ = std::move(onTargetsAppeared);
  onTargetsDisappeared_ = std::move(onTargetsDisappeared);
}

void ManagedTargetDetector::setDetectionModeCreator(const DetectionModeCreator& creator) {
  const std::lock_guard lock(mutex_);
  detectionModeCreator_ = creator;
  // The creator is called at once, so it must be callable, and it must not call back into this
  // object, whose lock is held.
  detectionModeRegistry_.setDefaultConfiguration(detectionModeCreator_(""));
}

void ManagedTargetDetector::updateDetectionModeConfiguration(const std::string& id) {
  const std::lock_guard lock(mutex_);
  // Unlike addTarget, this does not test whether there is a creator. The constructor has installed
  // one.
  detectionModeRegistry_.setConfiguration(id, detectionModeCreator_(id));
}

bool ManagedTargetDetector::addTarget(const std::string& id, const std::function<bool()>& load) {
  const std::lock_guard lock(mutex_);
  // For a known id the loader does not run, so a different file, picture or scale has no effect
  // until the target has been removed.
  if (const auto known = referenceCounts_.find(id); known != referenceCounts_.end()) {
    ++known->second;
    return true;
  }
  // A failed load returns before anything is recorded, so it needs no removeTarget. Holding the
  // lock while loading keeps two threads from loading the same new id.
  if (!load()) return false;

  setTargetModelUpdate(id, false);
  referenceCounts_[id] = 1;
  if (detectionModeCreator_) detectionModeRegistry_.setConfiguration(id, detectionModeCreator_(id));
  // The callback comes last, when the target is counted and has its mode configuration.
  if (onTargetAdded_) onTargetAdded_(id);
  return true;
}

bool ManagedTargetDetector::addTargetFromFile(const std::string& path, const std::string& id,
                                              float scale) {
  // Capturing by reference is enough, because addTarget calls the loader before it returns or not
  // at all.
  return addTarget(id, [&] {
    return targetDatabase_.addTargetFromFile(path, id, scale) == TargetDatabase::kSuccess;
  });
}

bool ManagedTargetDetector::addTargetFromMemory(const unsigned char* data, int size,
                                                const std::string& id, float scale) {
  return addTarget(id, [&] {
    return targetDatabase_.addTargetFromMemory(data, size, id, scale) == TargetDatabase::kSuccess;
  });
}

bool ManagedTargetDetector::addTargetFromImage(const img::GreyImage& picture, float targetWidth,
                                               float targetHeight, const std::string& id) {
  return addTarget(id, [&] {
    targetDatabase_.addTargetFromImage(picture, targetWidth, targetHeight, id);
    // Whether the picture gave a target is read from the base class. This class's own hasTarget
    // would lock the held mutex again, and the id is not yet in the counts that it reads.
    return TargetDetector::hasTarget(id);
  });
}

bool ManagedTargetDetector::addTargetFromImage(const img::RgbImage& picture, float targetWidth,
                                               float targetHeight, const std::string& id) {
  return addTarget(id, [&] {
    targetDatabase_.addTargetFromImage(picture, targetWidth, targetHeight, id);
    return TargetDetector::hasTarget(id);
  });
}

bool ManagedTargetDetector::addTargetFromImage(const img::RgbaImage& picture, float targetWidth,
                                               float targetHeight, const std::string& id,
                                               bool alphaFirst) {
  return addTarget(id, [&] {
    targetDatabase_.addTargetFromImage(picture, targetWidth, targetHeight, id, alphaFirst);
    return TargetDetector::hasTarget(id);
  });
}

bool ManagedTargetDetector::removeTarget(const std::string& id) {
  const std::lock_guard lock(mutex_);
  const auto known = referenceCounts_.find(id);
  if (known == referenceCounts_.end()) return false;
  // After two adds, the first removal lowers the count to 1 and the target stays. The second
  // lowers it to 0 and goes on.
  if (--known->second > 0) return true;

  // The time of the last sighting is not erased, so expireTargets still reports a removed target
  // as lost later on.
  targetDatabase_.removeTarget(id);
  referenceCounts_.erase(known);
  detectionModeRegistry_.removeConfiguration(id);
  if (onTargetRemoved_) onTargetRemoved_(id);
  return true;
}

bool ManagedTargetDetector::removeAllTargets() {
  const std::lock_guard lock(mutex_);
  // The counts are dropped whatever their value, so one call outweighs any number of adds. With
  // the sighting times gone too, no target is reported lost afterwards.
  referenceCounts_.clear();
  lastDetectionTimestamps_.clear();
  detectionModeRegistry_.clearConfigurations();
  // This callback runs while the database still has its targets, whereas onTargetRemoved_ runs
  // after the removal.
  if (onAllTargetsRemoved_) onAllTargetsRemoved_();
  targetDatabase_.removeAllTargets();
  return true;
}

bool ManagedTargetDetector::hasTarget(const std::string& id) const {
  const std::lock_guard lock(mutex_);
  // The answer comes from the counts, so ids known only from external results are not targets.
  return referenceCounts_.contains(id);
}

}  // namespace zembrit::tracking
