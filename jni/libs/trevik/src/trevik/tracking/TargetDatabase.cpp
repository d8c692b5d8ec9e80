/*
 * Turns a file, a block of memory or a picture into a fingerprint and puts it into the detector's
 * target map. Every way in ends at `install`, which runs under the detector's targets mutex.
 * Loading, parsing and feature extraction come before the lock, so nobody who needs the map waits
 * for them. The targets belong to the detector; the database keeps just a plain pointer, so the
 * detector must outlive it.
 */
#include "trevik/tracking/TargetDatabase.h"

#include <algorithm>

#include "ostrium/img/Convert.h"
#include "trevik/feature/io/DispatcherMaps.h"
#include "trevik/feature/io/Loading.h"
#include "trevik/tracking/TargetDetector.h"
#include "trevik/tracking/TargetFeatureExtraction.h"

namespace zembrit::tracking {

using feature::LuminanceFingerprint;

TargetDatabase::TargetDatabase(TargetDetector* detector) : detector_(detector) {
  feature::io::impl::initializeDispatcherMaps();
}

int TargetDatabase::addTargetFromFile(const std::string& path, const std::string& id, float scale) {
  LuminanceFingerprint fingerprint;
  // A failed load returns before the detector is touched, so a target already stored under this id
  // stays.
  if (!feature::io::loadFingerprintFile(path, fingerprint)) return kFailure;
  return addTargetFromFingerprint(std::move(fingerprint), id, scale);
}

int TargetDatabase::addTargetFromMemory(const unsigned char* data, int size, const std::string& id,
                                        float scale) {
  io::MemoryPtrReader reader(data, size);
  LuminanceFingerprint fingerprint;
  if (!feature::io::parseFingerprint(reader, fingerprint)) return kFailure;
  return addTargetFromFingerprint(std::move(fingerprint), id, scale);
}

int TargetDatabase::addTargetFromFingerprint(LuminanceFingerprint fingerprint,
                                             const std::string& id, float scale) {
  fingerprint.targetWidth *= scale;
  fingerprint.targetHeight *= scale;

  // Held from the check to the end of `install`, so no snapshot can catch the map emptied but not
  // yet refilled.
  const std::lock_guard lock(detector_->targetsMutex_);
  TargetMap& targets = detector_->targets_;
  // The first target stands for the whole map in this comparison.
  if (!targets.empty() &&
      targets.begin()->second->fingerprint.auxiliaryValue != fingerprint.auxiliaryValue) {
    targets.clear();
  }
  install(std::move(fingerprint), id);
  return kSuccess;
}

void TargetDatabase::addTargetFromImage(const img::GreyImage& picture, float targetWidth,
                                        float targetHeight, const std::string& id) {
  LuminanceFingerprint fingerprint = fingerprintOfPicture(picture, targetWidth, targetHeight);
  const std::lock_guard lock(detector_->targetsMutex_);
  install(std::move(fingerprint), id);
}

void TargetDatabase::addTargetFromImage(const img::RgbImage& picture, float targetWidth,
                                        float targetHeight, const std::string& id) {
  addTargetFromImage(img::convertRGBToGray(picture), targetWidth, targetHeight, id);
}

void TargetDatabase::addTargetFromImage(const img::RgbaImage& picture, float targetWidth,
                                        float targetHeight, const std::string& id,
                                        bool alphaFirst) {
  addTargetFromImage(alphaFirst ? img::convertARGBToRGB(picture) : img::convertRGBAToRGB(picture),
                     targetWidth, targetHeight, id);
}

void TargetDatabase::install(LuminanceFingerprint fingerprint, const std::string& id) {
  // A replaced target starts with fresh switches and an empty history. The old object is not
  // overwritten, since a running frame's snapshot may still share it.
  const auto target = std::make_shared<TargetInfo>();
  target->fingerprint = std::move(fingerprint);
  detector_->targets_[id] = target;

  unsigned& levelCount = detector_->pyramidLevelCount_;
  for (const auto& feature : target->fingerprint.features) {
    // Levels count from 0, so a highest level of 3 makes the count 4. It only grows: removing
    // targets does not lower it.
    levelCount = std::max(levelCount, static_cast<unsigned>(feature.level) + 1);
  }
}

bool TargetDatabase::removeTarget(const std::string& id) {
  const std::lock_guard lock(detector_->targetsMutex_);
  return detector_->targets_.erase(id) > 0;
}

void TargetDatabase::removeAllTargets() {
  const std::lock_guard lock(detector_->targetsMutex_);
  detector_->targets_.clear();
}

}  // namespace zembrit::tracking
