#pragma once

#include <string>

#include "ostrium/img/Image.h"
#include "trevik/feature/TargetFingerprint.h"

namespace zembrit::tracking {

class TargetDetector;

/// Puts targets into a detector and takes them out. A new target replaces one of the same id.
class TargetDatabase {
 public:
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = -1;

  explicit TargetDatabase(TargetDetector* detector);

  // `scale` converts the stored target size into the unit that poses are to have. A fingerprint
  // whose `auxiliaryValue` differs from that of the detector's targets replaces them all.
  int addTargetFromFile(const std::string& path, const std::string& id, float scale);
  int addTargetFromMemory(const unsigned char* data, int size, const std::string& id, float scale);
  int addTargetFromFingerprint(feature::LuminanceFingerprint fingerprint, const std::string& id,
                               float scale);

  // The picture is taken at its own size: see shrinkForFingerprint.
  void addTargetFromImage(const img::GreyImage& picture, float targetWidth, float targetHeight,
                          const std::string& id);
  void addTargetFromImage(const img::RgbImage& picture, float targetWidth, float targetHeight,
                          const std::string& id);
  void addTargetFromImage(const img::RgbaImage& picture, float targetWidth, float targetHeight,
                          const std::string& id, bool alphaFirst);

  /// Whether there was one.
  bool removeTarget(const std::string& id);
  void removeAllTargets();

 private:
  /// Needs the detector's targets mutex.
  void install(feature::LuminanceFingerprint fingerprint, const std::string& id);

  TargetDetector* detector_;
};

}  // namespace zembrit::tracking
