#pragma once

#include <gmock/gmock.h>

#include "testkit/PlanarScene.h"
#include "trevik/tracking/ManagedTargetDetector.h"

namespace zembrit::tracking {

/// A detector behind a 640 x 480 camera at 30 frames a second. With one thread it repeats exactly.
class Rig {
 public:
  static constexpr std::uint64_t kFrameIntervalUs = 33'333;
  using Ids = std::vector<std::string>;

  explicit Rig(int threads = 1) : detector(threads, &links) {
    detector.setCameraMatrix(camera.focalLength(), camera.focalLength(), 320, 240);
    detector.setLargeFrame(true);
    detector.setDetectionModeCreator(
        std::bind_front(&DetectionModeConfigurationSlicingCreator::create, &creator));
  }

  void add(const std::string& id, const std::vector<unsigned char>& file) {
    ASSERT_TRUE(
        detector.addTargetFromMemory(file.data(), static_cast<int>(file.size()), id, 0.001F));
  }
  void add(const std::string& id, const testkit::Print& print) { add(id, print.targetFile()); }

  void link(const std::string& from, const std::string& to, const Eigen::Matrix4f& transform) {
    links.addLink(from, to, transform);
    detector.updateDetectionModeConfiguration(from);
    detector.updateDetectionModeConfiguration(to);
  }

  /// Returns what the last of the frames found.
  Ids show(const img::GreyImage& frame, int times = 1) {
    Ids ids;
    for (int i = 0; i < times; ++i) ids = detector.detect(now += kFrameIntervalUs, frame);
    return ids;
  }

  /// The first that the latest frame reported.
  Eigen::Matrix4f pose() { return detector.getDetectedKeys(now).at(0).modelView; }

  TargetInfo& target(const std::string& id) {
    return detector.unmanaged().getTargetInfoStructure(id);
  }
  const HistoryEntry& entry(const std::string& id) { return target(id).history.back(); }

  testkit::PinholeCamera camera;
  core::tracking::TargetLinkGraph links;
  DetectionModeConfigurationSlicingCreator creator{&links};
  ManagedTargetDetector detector;
  std::uint64_t now = 0;
};

/// Nothing is looked for before the registry's first period has passed.
constexpr int kFramesToFirstScan = 7;

}  // namespace zembrit::tracking
