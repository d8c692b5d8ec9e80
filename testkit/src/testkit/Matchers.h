#pragma once

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>

namespace testkit {

/// Matches a callable that throws std::runtime_error with exactly this text.
inline auto FailsWith(const std::string& message) {
  return testing::ThrowsMessage<std::runtime_error>(testing::StrEq(message));
}

/// Matches an Eigen matrix or vector whose elements are all within `tolerance` of `expected`.
MATCHER_P2(MatrixNear, expected, tolerance, "") {
  *result_listener << "\nactual:\n" << arg << "\nexpected:\n" << expected;
  return ((arg - expected).array().abs() <= tolerance).all();
}

}  // namespace testkit
