#include <algorithm>

#include "core/qrcode/QRCodeId.h"
#include "core/tracking/TrackingController.h"

// The TrackingController's answers.

namespace core::tracking {

std::vector<std::string> TrackingController::getDetectedKeys(std::uint64_t timestamp) {
  // A pass that was running when tracking went off may not have taken its results back yet.
  if (!trackingEnabled_) return {};

  const auto records = targetDetector_.getDetectedKeys(timestamp);
  std::vector<std::string> keys;
  for (const auto& record : records) keys.push_back(record.targetId);

  std::set<std::string> onlyLinked;
  for (const auto& record : records) {
    const auto linked = targetLinks_.linkedPoses(record.targetId, record.modelView, false);
    const std::lock_guard lock(resultsMutex_);
    for (const auto& [id, modelView] : linked) {
      if (std::find(keys.begin(), keys.end(), id) == keys.end()) onlyLinked.insert(id);
      poses_[id] = {record.timestamp, modelView};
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
