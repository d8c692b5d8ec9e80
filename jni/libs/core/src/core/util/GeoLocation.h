#pragma once

namespace core::util {

struct GeoLocation {
  double latitude = 0;   ///< Degrees north.
  double longitude = 0;  ///< Degrees east.
  float altitude = 0;    ///< Metres.
};

/// The shortest way between two places. Bearings are degrees clockwise from north, -180 to 180.
struct Geodesic {
  double distance = 0;  ///< Metres.
  double initialBearing = 0;
  double finalBearing = 0;
};

/// Vincenty's inverse formula on the WGS-84 ellipsoid, with results of single precision. Ignores
/// the altitudes. For nearly antipodal places it does not converge, and gives its last estimate.
Geodesic vincentyInverse(const GeoLocation& from, const GeoLocation& to);

}  // namespace core::util
