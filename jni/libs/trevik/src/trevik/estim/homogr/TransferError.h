#pragma once

#include <Eigen/Core>

namespace zembrit::estim::homogr {

/// The squared distance from (u, v) to where H puts (x, y). Not finite on H's horizon.
template <typename T>
T squaredTransferError(const Eigen::Matrix3<T>& H, T x, T y, T u, T v) {
  const T scale = 1 / (H(2, 0) * x + H(2, 1) * y + H(2, 2));
  const T du = (H(0, 0) * x + H(0, 1) * y + H(0, 2)) * scale - u;
  const T dv = (H(1, 0) * x + H(1, 1) * y + H(1, 2)) * scale - v;
  return du * du + dv * dv;
}

}  // namespace zembrit::estim::homogr
