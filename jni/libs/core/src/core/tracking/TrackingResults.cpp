#include <algorithm>

#include "core/qrcode/QRCodeId.h"
#include "core/tracking/TrackingController.h"
#include "ostrium/geom/TargetPose.h"

// The TrackingController's answers.

namespace core::tracking {

std::vector<std::string> TrackingController::getDetectedKeys(std::uint64_t timestamp) {
  // A pass that was running when tracking went off may not have taken its results back yet.
  if (!trackingEnabled_) return {};

  const auto records = targetDetector_.getDetectedKeys(timestamp);
  std::vector<std::string> keys;
  for (const auto& record : records) keys.push_back(record.targetId);

  // A code's pose and a picture's differ by a quarter turn where the pictures' orientation is not
  // the codes': a pose reached through a link takes the convention of the target that it is for.
  const int pictureConvention = targetDetector_.getPortraitOrientation();
  const int codeConvention = qrTrackingManager_.getOrientation();
  const auto conventionOf = [&](const std::string& id) {
    return isQRCode(id) ? codeConvention : pictureConvention;
  };
  std::set<std::string> onlyLinked;
  for (const auto& record : records) {
    const auto linked = targetLinks_.linkedPoses(record.targetId, record.modelView, false);
    const int from = conventionOf(record.targetId);
    const std::lock_guard lock(resultsMutex_);
    for (const auto& [id, modelView] : linked) {
      if (std::find(keys.begin(), keys.end(), id) == keys.end()) onlyLinked.insert(id);
      poses_[id] = {record.timestamp,
                    zembrit::geom::poseInOrientation(modelView, from, conventionOf(id))};
    }
  }
  keys.insert(keys.end(), onlyLinked.begin(), onlyLinked.end());
  return keys;
}

TrackedPose TrackingController::getModelViewMatrix(const std::string& targetId) const {
  const std::lock_guard lock(resultsMutex_);
  const auto found = poses_.find(targetId);
  return found == poses_.end() ? TrackedPose() : found->second;
}

std::pair<float, float> TrackingController::getTargetSize(const std::string& targetId) const {
  return isQRCode(targetId) ? std::pair(1.0f, 1.0f) : targetDetector_.getTargetSize(targetId);
}

bool TrackingController::isQRCode(const std::string& targetId) {
  return targetId.starts_with(qrcode::idPrefix);
}

std::string TrackingController::getQRCodeData(const std::string& qrId) const {
  const std::lock_guard lock(resultsMutex_);
  const auto found = qrCodeData_.find(qrId);
  return found == qrCodeData_.end() ? "" : found->second;
}

}  // namespace core::tracking
