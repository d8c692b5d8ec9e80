#include "trevik/tracking/TargetFeatureExtraction.h"

#include <algorithm>
#include <cmath>

#include "ostrium/img/Convert.h"
#include "ostrium/img/Convolution.h"
#include "ostrium/img/Resize.h"
#include "ostrium/img/ScaleAboutCenter.h"
#include "trevik/corner/CornerOrientation.h"
#include "trevik/corner/OASTCornerDetector.h"
#include "trevik/feature/hip/HipDescriptor.h"

namespace zembrit::tracking {
namespace {

using feature::LuminanceFeature;

constexpr float kLongestSide = 320;
/// In pixels of the shrunken picture. More helps sharp pictures, and harms faint ones.
constexpr float kAntialiasSigma = 0.85F;
constexpr float kAntialiasRadiusFactor = 3;

constexpr int kLevelCount = 12;
constexpr float kScaleStep = 0.82F;
constexpr float kBlurRadiusFactor = 2;
constexpr int kCornerThreshold = 15;
constexpr int kMaxCornersPerLevel = 225;
constexpr std::size_t kMaxIndexedFeatures = 1 << 16;

/// In pixels of the level image: room for the descriptor.
constexpr int kCornerMargin = 12;
static_assert(kCornerMargin >= feature::hip::kPatchRadius);

// Of the picture's size. The black around a shrunken picture makes corners that no frame shows.
constexpr double kInnerStart = 0.02;
constexpr double kInnerEnd = 0.98;

/// One axis of a level image, which has the picture's size and shows it shrunk about its centre.
struct Axis {
  int size;
  float scale;

  float toPicture(float position) const {
    const int centre = size / 2;
    return (position - static_cast<float>(centre)) * (1.0F / scale) + static_cast<float>(centre);
  }

  bool admits(float position) const {
    const double inPicture = toPicture(position);
    return inPicture >= kInnerStart * size && inPicture <= kInnerEnd * size &&
           position >= kCornerMargin && position < static_cast<float>(size - kCornerMargin);
  }
};

/// Inverted, as a target's descriptors are.
feature::hip::BinMasks describe(const img::GreyImage& image, const corner::Corner& corner) {
  const float orientation = corner::cornerOrientation(image, corner.x, corner.y);
  feature::hip::BinMasks masks{};
  float mean = 0;
  feature::hip::extractLuminanceDescriptor(image, corner.x, corner.y, orientation, nullptr, masks,
                                           &mean);
  for (std::uint64_t& mask : masks) mask = ~mask;
  return masks;
}

void extractLevel(const img::GreyImage& picture, int level, float scale,
                  std::vector<LuminanceFeature>& features) {
  img::GreyImage blurred, image;
  img::gaussianBlur(picture, blurred, std::sqrt(1.0F / scale) - 1.0F, kBlurRadiusFactor);
  img::scaleAboutCenter(blurred, image, scale);

  const Axis horizontal{picture.width, scale}, vertical{picture.height, scale};
  const corner::OAST916CornerDetector detector(kCornerThreshold, 1, false);
  for (const corner::Corner& corner : detector.detect(image, kMaxCornersPerLevel)) {
    if (!horizontal.admits(corner.x) || !vertical.admits(corner.y)) continue;
    features.push_back({.x = horizontal.toPicture(corner.x),
                        .y = vertical.toPicture(corner.y),
                        .level = level,
                        .binMasks = describe(image, corner)});
  }
}

}  // namespace

void extractTargetFeatures(const img::GreyImage& picture,
                           feature::LuminanceFingerprint& fingerprint) {
  if (picture.empty()) return;
  std::vector<LuminanceFeature> found;
  float scale = 1;
  for (int level = 0; level < kLevelCount; ++level, scale *= kScaleStep) {
    extractLevel(picture, level, scale, found);
  }

  const std::size_t first = fingerprint.features.size();
  if (first + found.size() > kMaxIndexedFeatures) {
    throwLoggedRuntimeError("[tracking::extractTargetFeatures()] too many features to index");
  }
  for (auto& bucket : fingerprint.indexTable.buckets) {
    for (std::size_t i = 0; i < found.size(); ++i) {
      bucket.push_back(static_cast<std::uint16_t>(first + i));
    }
  }
  fingerprint.features.insert(fingerprint.features.end(), found.begin(), found.end());
}

void extractTargetFeatures(const img::RgbImage& picture,
                           feature::LuminanceFingerprint& fingerprint) {
  extractTargetFeatures(img::convertRGBToGray(picture), fingerprint);
}

feature::LuminanceFingerprint fingerprintOfPicture(const img::GreyImage& picture, float targetWidth,
                                                   float targetHeight) {
  feature::LuminanceFingerprint fingerprint;
  fingerprint.imageWidth = picture.width;
  fingerprint.imageHeight = picture.height;
  fingerprint.targetWidth = targetWidth;
  fingerprint.targetHeight = targetHeight;
  fingerprint.detectorFlag = 1;
  extractTargetFeatures(picture, fingerprint);
  return fingerprint;
}

img::GreyImage shrinkForFingerprint(const img::GreyImage& picture) {
  const float ratio = static_cast<float>(std::max(picture.width, picture.height)) / kLongestSide;
  if (ratio <= 1) return picture;

  // The picture is taken to have that blur already, in its own pixels. The antialiasing of
  // img::resize is lighter, and leaves fine corners that a camera does not see in a small print.
  img::GreyImage blurred, shrunk;
  img::gaussianBlur(picture, blurred, kAntialiasSigma * std::sqrt(ratio * ratio - 1),
                    kAntialiasRadiusFactor);
  const auto scaled = [&](int size) {
    return static_cast<int>(static_cast<float>(size) / ratio + 0.5F);
  };
  img::resample(blurred, scaled(picture.width), scaled(picture.height), shrunk);
  return shrunk;
}

}  // namespace zembrit::tracking
