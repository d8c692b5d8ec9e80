#pragma once

#include <Eigen/Core>

namespace core::qrcode {

/// The edges a-b and a-c belong to the triangle, b-c does not. A flat triangle contains nothing.
inline bool isPointInTriangle(const Eigen::Vector2f& p, const Eigen::Vector2f& a,
                              const Eigen::Vector2f& b, const Eigen::Vector2f& c) {
  const Eigen::Vector2f e0 = c - a, e1 = b - a, e2 = p - a;
  const float d00 = e0.dot(e0), d01 = e0.dot(e1), d02 = e0.dot(e2);
  const float d11 = e1.dot(e1), d12 = e1.dot(e2);
  const float inverse = 1 / (d00 * d11 - d01 * d01);
  const float u = (d11 * d02 - d01 * d12) * inverse;
  const float v = (d00 * d12 - d01 * d02) * inverse;
  return u >= 0 && v >= 0 && u + v < 1;
}

}  // namespace core::qrcode
