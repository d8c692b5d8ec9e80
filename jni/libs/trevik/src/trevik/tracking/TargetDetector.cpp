/*
 * Holds the detector's settings and targets apart from the frame stages that use them. Setters
 * write to the locked settings or, under the targets mutex, to the shared target objects.
 * `takeSnapshot` copies the settings and each target's switches, and the stages work from these
 * latched copies, so a change made during a frame waits for the next one. Operations that touch
 * what the stages themselves write take the frame mutex first, and so wait for a running frame.
 */
#include "trevik/tracking/TargetDetector.h"

#include <algorithm>

namespace zembrit::tracking {
namespace {

constexpr int kOrientationBins = 90;
constexpr unsigned kMinScanCount = 12;
constexpr unsigned kMaxScanCount = 60;

[[noreturn]] void fail(const std::string& operation, const char* reason) {
  throwLoggedRuntimeError("[tracking::TargetDetector::" + operation + "()] " + reason);
}

// The result points into `settings`, so it is valid just as long as the object passed in. A mode
// without a configuration throws.
Configuration& configurationFor(const char* operation, DetectorSettings& settings, int mode) {
  Configuration* configuration = settings.configurationOf(mode);
  if (!configuration) fail(operation, "invalid mode querying configuration map");
  return *configuration;
}

TargetInfo& targetFor(const char* operation, const TargetMap& targets, const std::string& id) {
  const auto found = targets.find(id);
  if (found == targets.end()) fail(operation, "invalid target id");
  return *found->second;
}

}  // namespace

// Members are built in the order of their declaration, not of this list. The thread pool, the
// thread count and the pattern table reference must stay declared above the matcher and the
// pyramid, which receive them here.
TargetDetector::TargetDetector(const core::tracking::TargetLinkGraph* linkGraph)
    : linkGraph_(linkGraph),
      patternTable_(kOrientationBins),
      descriptorMatcher_(&threadPool_, numThreads_),
      pyramid_(&threadPool_, numThreads_, &patternTableRef_) {
  cornerDetector_.pool_ = &threadPool_;
  cornerDetector_.setSortByScore(true);
}

void TargetDetector::setCameraMatrix(float fx, float fy, float cx, float cy) {
  const geom::CameraMatrix<float> camera{{-fx, 0, cx, 0}, {0, fy, cy, 0}, {0, 0, 1, 0}};
  set(&DetectorSettings::cameraMatrix, std::optional(camera));
}

void TargetDetector::setNumThreads(int count) {
  // The stages use the pool and these counts while a frame runs, so all of them change together
  // between two frames.
  const std::lock_guard betweenFrames(frameMutex_);
  numThreads_ = std::max(count, 1);
  pyramid_.setNumThreads(numThreads_);
  cornerDetector_.setNumCores(numThreads_);
  descriptorMatcher_.setNumThreads(numThreads_);
  // The calling thread does a share of the work, so a count of 4 needs 3 pool threads, and a count
  // of 1 needs none.
  threadPool_.setThreadCount(numThreads_ - 1);
}

void TargetDetector::setRampParameters(const RampParameters& ramp, int lowWeightFrameLimit,
                                       int refreshPeriod) {
  // One change for all three values, so no snapshot can pair a new ramp with an old limit or
  // period.
  changeSettings([&](DetectorSettings& settings) {
    settings.weightRamp = ramp;
    settings.lowWeightFrameLimit = lowWeightFrameLimit;
    settings.refreshPeriod = refreshPeriod;
  });
}

float TargetDetector::evaluateRamp(unsigned start, unsigned count) const {
  return settings().weightRamp.weightAt(start, count);
}

void TargetDetector::setGuideHomography(const Eigen::Matrix3f& guide) {
  set(&DetectorSettings::guideHomography, std::optional(guide));
}

void TargetDetector::setScanCount(unsigned count) {
  set(&DetectorSettings::scanCount, std::clamp(count, kMinScanCount, kMaxScanCount));
}

void TargetDetector::setScanSliceDivisor(int divisor) {
  set(&DetectorSettings::scanSliceDivisor, divisor == 0 ? 1 : divisor);
}

Configuration TargetDetector::getConfiguration(int mode) const {
  // A local copy, because the lookup returns a reference into it; returning by value copies the
  // configuration out before it goes.
  DetectorSettings current = settings();
  return configurationFor("getConfiguration", current, mode);
}

void TargetDetector::setConfiguration(int mode, const Configuration& configuration) {
  changeSettings([&](DetectorSettings& settings) {
    // The lookup throws before the assignment, so an invalid mode leaves the settings as they
    // were.
    configurationFor("setConfiguration", settings, mode) = configuration;
  });
}

// Uses the latched settings and the latched mode, so a target whose mode is changed during a frame
// keeps its configuration to the end of it. The next `takeSnapshot` overwrites what the reference
// shows.
const Configuration& TargetDetector::configurationOf(const TargetInfo& target) {
  return configurationFor("getConfiguration", latched_, target.latched.mode);
}

// Needs a camera matrix that was set before the frame's snapshot was taken.
geom::CameraMatrix<float> TargetDetector::cameraMatrix() const {
  OSTRIUM_FORCED_ASSERT(latched_.cameraMatrix.has_value());
  return *latched_.cameraMatrix;
}

// The action runs with the targets mutex held, and that mutex is not recursive: an action that
// calls another method taking it would deadlock.
bool TargetDetector::withTarget(const std::string& id,
                                const std::function<void(TargetInfo&)>& action) const {
  const std::lock_guard lock(targetsMutex_);
  const auto found = targets_.find(id);
  if (found != targets_.end()) action(*found->second);
  return found != targets_.end();
}

void TargetDetector::withEachTarget(const std::function<void(TargetInfo&)>& action) const {
  const std::lock_guard lock(targetsMutex_);
  for (const auto& [id, target] : targets_) action(*target);
}

// The returned map is a copy, but its target objects are shared with `targets_`. A target removed
// during the frame therefore lives until the snapshot goes, and what the stages write to a target
// outlasts the frame.
TargetMap TargetDetector::takeSnapshot() {
  latched_ = settings();
  const std::lock_guard lock(targetsMutex_);
  int index = 0;
  for (const auto& [id, target] : targets_) {
    // The cast picks out the switches alone, so the copy leaves the fingerprint and the history
    // aside.
    target->latched = static_cast<const TargetSwitches&>(*target);
    target->id = id;
    // Numbered anew from 0 in each snapshot, so an index may shift when targets come or go and
    // must not be kept across frames.
    target->index = index++;
  }
  return targets_;
}

int TargetDetector::getNumberOfTargets() const {
  const std::lock_guard lock(targetsMutex_);
  return static_cast<int>(targets_.size());
}

bool TargetDetector::hasTarget(const std::string& id) const {
  return withTarget(id, [](TargetInfo&) {});
}

std::vector<std::string> TargetDetector::getTargetIds() const {
  const std::lock_guard lock(targetsMutex_);
  std::vector<std::string> ids;
  for (const auto& [id, target] : targets_) ids.push_back(id);
  return ids;
}

std::pair<int, int> TargetDetector::getTargetImageSize(const std::string& id) const {
  std::pair size(-1, -1);
  withTarget(id, [&](TargetInfo& target) {
    size = {target.fingerprint.imageWidth, target.fingerprint.imageHeight};
  });
  return size;
}

std::pair<float, float> TargetDetector::getTargetSize(const std::string& id) const {
  std::pair size(-1.0F, -1.0F);
  withTarget(id, [&](TargetInfo& target) {
    size = {target.fingerprint.targetWidth, target.fingerprint.targetHeight};
  });
  return size;
}

bool TargetDetector::isTargetActive(const std::string& id) const {
  bool active = false;
  withTarget(id, [&](TargetInfo& target) { active = target.active; });
  return active;
}

void TargetDetector::setTargetActive(const std::string& id, bool active) {
  withTarget(id, [&](TargetInfo& target) { target.active = active; });
}

void TargetDetector::setTargetsActive(const std::vector<std::string>& ids, bool active) {
  const std::lock_guard lock(targetsMutex_);
  for (const std::string& id : ids) {
    const auto found = targets_.find(id);
    // Targets before the unknown id keep the change: with a, x, b and x unknown, a is set and b is
    // not.
    if (found == targets_.end()) return;
    found->second->active = active;
  }
}

int TargetDetector::getTargetMode(const std::string& id) const {
  int mode = kNoMode;
  withTarget(id, [&](TargetInfo& target) { mode = target.mode; });
  return mode;
}

void TargetDetector::setTargetMode(const std::string& id, int mode) {
  withTarget(id, [&](TargetInfo& target) { target.mode = mode; });
}

void TargetDetector::setTargetModes(const std::vector<std::pair<std::string, int>>& modes) {
  if (modes.empty()) return;
  // One lock for the whole list, so a snapshot sees all of the new modes or none.
  const std::lock_guard lock(targetsMutex_);
  for (const auto& [id, mode] : modes) {
    const auto found = targets_.find(id);
    // An unknown id is skipped and the rest are still set, unlike in `setTargetsActive`.
    if (found != targets_.end()) found->second->mode = mode;
  }
}

void TargetDetector::setAllTargetModes(int mode) {
  withEachTarget([&](TargetInfo& target) { target.mode = mode; });
}

void TargetDetector::setHomographyCorrection(const std::string& id,
                                             const Eigen::Matrix3f& correction) {
  withTarget(id, [&](TargetInfo& target) { target.homographyCorrection = correction; });
}

void TargetDetector::resetHomographyCorrections() {
  withEachTarget([](TargetInfo& target) { target.homographyCorrection.setIdentity(); });
}

unsigned TargetDetector::getPyramidLevelCount() const {
  const std::lock_guard lock(targetsMutex_);
  return pyramidLevelCount_;
}

const feature::LuminanceFingerprint& TargetDetector::getTargetFingerprint(
    const std::string& id) const {
  // The lock covers the lookup only and is released as the reference is returned.
  const std::lock_guard lock(targetsMutex_);
  return targetFor("getTargetFingerprint", targets_, id).fingerprint;
}

TargetInfo& TargetDetector::getTargetInfoStructure(const std::string& id) {
  const std::lock_guard lock(targetsMutex_);
  return targetFor("getTargetInfoStructure", targets_, id);
}

void TargetDetector::clearTargetHistories() {
  // The frame mutex comes first and the targets mutex second, inside `withEachTarget`. Taking them
  // the other way round could deadlock with a running frame.
  const std::lock_guard betweenFrames(frameMutex_);
  withEachTarget([](TargetInfo& target) { target.history.entries.clear(); });
}

void TargetDetector::resetDetectionState() {
  const std::lock_guard betweenFrames(frameMutex_);
  // Repeats the body of `clearTargetHistories` rather than calling it, since that would lock the
  // frame mutex a second time on this thread.
  withEachTarget([](TargetInfo& target) { target.history.entries.clear(); });
  frameCounter_ = 0;
  levelFlags_.clear();
}

}  // namespace zembrit::tracking
