#pragma once

#include <Eigen/Core>

#include <utility>
#include <vector>

namespace zembrit::estim {

/// Matched points of a query set (the camera frame) and a reference set, as parallel columns. The
/// best match comes first: PROSAC samples from the front.
struct Correspondences {
  /// Indices into the two sets. Several correspondences may share an item.
  struct IndexPair {
    int query = -1;
    int reference = -1;
  };

  /// x and y in pixels, and an orientation in radians.
  using Points = std::vector<Eigen::Vector3f, Eigen::aligned_allocator<Eigen::Vector3f>>;

  /// Leaves the points unset.
  Correspondences(unsigned count, int querySize, int referenceSize);

  int size() const { return static_cast<int>(queryPoints.size()); }

  Points queryPoints;
  Points referencePoints;
  int querySize;      ///< The number of items in the query set.
  int referenceSize;  ///< The number of items in the reference set.
  std::vector<IndexPair> indexPairs;
  std::vector<float> errors;  ///< Of the descriptor match.
};

namespace homogr {

/// Indices of correspondences, each with its squared distance in reference pixels.
using InlierList = std::vector<std::pair<int, float>>;

}  // namespace homogr
}  // namespace zembrit::estim
