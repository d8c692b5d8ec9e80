#pragma once

#include <cstdint>

namespace zembrit::corner {

/// A point found on one level of the image pyramid.
struct Corner {
  /// In pixels of that level: whole numbers from detection, perhaps plus 0.5 after refinement.
  float x = 0;
  float y = 0;
  std::int32_t score = 0;  ///< The largest threshold at which it passes the segment test.
  float orientation = 0;   ///< Radians, 0 to 2 pi, from +x towards +y. The detectors leave it 0.

  bool operator==(const Corner&) const = default;
};

}  // namespace zembrit::corner
