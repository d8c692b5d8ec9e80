#pragma once

#include "ostrium/geom/PoseEstimation.h"

namespace core::qrcode {

struct DetectorSettings {
  zembrit::geom::CameraMatrix<float> projection = zembrit::geom::CameraMatrix<float>::Zero();
  bool estimatePose = false;
  /// Above 0: scan more rows, and also look for light codes on dark.
  int tryHarder = 1;
  /// 0: poses are those of the image turned by a quarter, as a phone in portrait shows it.
  int orientation = 0;

  /// Everything but the projection.
  void reset() { *this = {projection}; }

  void setCamera(float fx, float fy, float cx, float cy) {
    projection = zembrit::geom::pinholeCamera(fx, fy, cx, cy);
  }
};

}  // namespace core::qrcode
