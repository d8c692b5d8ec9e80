#include "Fuzzer.h"
#include "testkit/PlanarScene.h"
#include "trevik/tracking/ManagedTargetDetector.h"

namespace {

// Enough for a new target to be scanned, found and then followed by its patches.
constexpr int kFrames = 5;
constexpr std::uint64_t kFrameMicros = 150'000;

// Small, for speed. corpus/fingerprint/astronaut.bin is found in it.
const testkit::PinholeCamera kCamera{.width = 200, .height = 150};

}  // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto frame = kCamera.film(testkit::printOf("astronaut.jpg"), {.fill = 0.9f});

  core::tracking::TargetLinkGraph links;
  links.addLink("target", "twin", Eigen::Matrix4f::Identity());
  zembrit::tracking::ManagedTargetDetector detector(1, &links);
  for (const char* id : {"target", "twin"}) {
    if (!detector.addTargetFromMemory(data, static_cast<int>(size), id, 0.001f)) return 0;
  }
  detector.setCameraMatrix(kCamera.focalLength(), kCamera.focalLength(), 100, 75);
  detector.setTargetModelUpdate("target", true);
  for (std::uint64_t i = 1; i <= kFrames; ++i) {
    detector.detect(i * kFrameMicros, frame);
    detector.getDetectedKeys(i * kFrameMicros);
  }
  return 0;
}
