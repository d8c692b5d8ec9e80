/*
 * Computes distance and bearings on the ellipsoid by iteration. Latitudes are first reduced to an
 * auxiliary sphere, where the difference in longitude, lambda, is larger than the real one by an
 * amount that depends on the arc itself. So vincentyInverse builds an Arc from a guess of lambda,
 * takes a better guess from its longitudeExcess, and repeats until the guess settles. The last Arc
 * then gives the result through geodesic.
 */
#include "core/util/GeoLocation.h"

#include <cmath>

namespace core::util {
namespace {

// Placed content depends on these digits, although they are not the closest.
constexpr double kRadiansPerDegree = 0.017453293;
constexpr float kDegreesPerRadian = 57.295776f;
// These describe one ellipsoid and must change together: the axis ratio is 1 - flattening, and the
// second eccentricity squared is 1 / ratio² - 1.
constexpr double kFlattening = 0.0033528106718309896;
constexpr double kAxisRatio = 0.996647189328169;
constexpr double kSemiMinorAxis = 6356752.3142;
constexpr double kSecondEccentricitySquared = 0.006739496756586904;

constexpr int kMaxIterations = 20;
constexpr double kRelativeTolerance = 1e-12;

struct Angle {
  explicit Angle(double radians) : sin(std::sin(radians)), cos(std::cos(radians)) {}
  double sin, cos;
};

// Flattening pulls the angle towards the equator: latitude 45 becomes about 44.904 degrees. The
// poles and the equator stay where they are.
Angle reducedLatitude(const GeoLocation& location) {
  return Angle(std::atan(kAxisRatio * std::tan(location.latitude * kRadiansPerDegree)));
}

// East comes first, which makes the angle run clockwise from north: east 1 and north 0 give 90.
// For coincident points both are 0, and so is the bearing. The cast limits the result to single
// precision.
double bearing(double east, double north) {
  return static_cast<float>(std::atan2(east, north)) * kDegreesPerRadian;
}

// The arc on the auxiliary sphere between the reduced latitudes u1 and u2, lambda apart in
// longitude. The names are Vincenty's.
class Arc {
 public:
  // Each member is computed from earlier ones, and they are initialised in the order of their
  // declaration, so that order must be kept.
  Arc(const Angle& u1, const Angle& u2, const Angle& lambda)
      : u1_(u1),
        u2_(u2),
        lambda_(lambda),
        east_(u2.cos * lambda.sin),
        north_(u1.cos * u2.sin - u1.sin * u2.cos * lambda.cos),
        sinSigma_(std::sqrt(east_ * east_ + north_ * north_)),
        cosSigma_(u1.sin * u2.sin + u1.cos * u2.cos * lambda.cos),
        sigma_(std::atan2(sinSigma_, cosSigma_)),
        // The special cases are coincident points, and a way along the equator.
        sinAlpha_(sinSigma_ == 0 ? 0 : u1.cos * u2.cos * lambda.sin / sinSigma_),
        cosSqAlpha_(1 - sinAlpha_ * sinAlpha_),
        cos2SigmaM_(cosSqAlpha_ == 0 ? 0 : cosSigma_ - 2 * u1.sin * u2.sin / cosSqAlpha_) {}

  // By how much lambda exceeds the difference in longitude on the ellipsoid.
  double longitudeExcess() const {
    // Along the equator cosSqAlpha_ is 0, hence c is 0 and the excess is just flattening * sigma,
    // with the sign of the direction.
    const double c = kFlattening / 16 * cosSqAlpha_ * (4 + kFlattening * (4 - 3 * cosSqAlpha_));
    const double series = cos2SigmaM_ + c * cosSigma_ * (-1 + 2 * cos2SigmaM_ * cos2SigmaM_);
    return (1 - c) * kFlattening * sinAlpha_ * (sigma_ + c * sinSigma_ * series);
  }

  Geodesic geodesic() const {
    // The second bearing is the direction of travel on arrival, not the direction back to the
    // start.
    return {static_cast<float>(length()), bearing(east_, north_),
            bearing(u1_.cos * lambda_.sin, -u1_.sin * u2_.cos + u1_.cos * u2_.sin * lambda_.cos)};
  }

 private:
  double length() const {
    const double uSq = cosSqAlpha_ * kSecondEccentricitySquared;
    // On the equator uSq is 0, so a is 1, b is 0 and the length is the semi-minor axis times
    // sigma. One degree of longitude settles at a lambda of about 1.003364 degrees, which gives
    // about 111319.5 m.
    const double a = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    const double b = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    const double cosSq2SigmaM = cos2SigmaM_ * cos2SigmaM_;
    const double series =
        cosSigma_ * (-1 + 2 * cosSq2SigmaM) -
        b / 6 * cos2SigmaM_ * (-3 + 4 * sinSigma_ * sinSigma_) * (-3 + 4 * cosSq2SigmaM);
    const double deltaSigma = b * sinSigma_ * (cos2SigmaM_ + b / 4 * series);
    return kSemiMinorAxis * a * (sigma_ - deltaSigma);
  }

  Angle u1_, u2_, lambda_;
  double east_, north_;
  double sinSigma_, cosSigma_, sigma_;
  double sinAlpha_, cosSqAlpha_, cos2SigmaM_;
};

}  // namespace

Geodesic vincentyInverse(const GeoLocation& from, const GeoLocation& to) {
  const Angle u1 = reducedLatitude(from), u2 = reducedLatitude(to);
  // Needs no wrapping at the date line: from 179 to -179 it is -358 degrees, which has the sine
  // and cosine of 2 degrees, so the short way is found.
  const double apart = to.longitude * kRadiansPerDegree - from.longitude * kRadiansPerDegree;
  double lambda = apart;
  for (int iteration = 1;; ++iteration) {
    const Arc arc(u1, u2, Angle(lambda));
    const double next = apart + arc.longitudeExcess();
    // The equality covers places on one meridian, where both values are 0 and the quotient would
    // be 0 / 0, which never passes the comparison.
    const bool settled = next == lambda || std::abs((next - lambda) / next) < kRelativeTolerance;
    if (settled || iteration == kMaxIterations) return arc.geodesic();
    lambda = next;
  }
}

}  // namespace core::util
