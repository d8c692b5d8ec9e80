#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "trevik/corner/Corner.h"

namespace zembrit::corner {

/// A kd-tree over the positions of corners. Despite the name, its searches are exact.
///
/// The tree refers to this object, which therefore cannot move: put it in a map with `try_emplace`.
class ApproximateNearestNeighbor {
 public:
  /// The list is not copied: it must outlive the object and stay unchanged.
  explicit ApproximateNearestNeighbor(const std::vector<Corner>& points);
  explicit ApproximateNearestNeighbor(std::vector<Corner>&&) = delete;
  ApproximateNearestNeighbor(const ApproximateNearestNeighbor&) = delete;
  ApproximateNearestNeighbor& operator=(const ApproximateNearestNeighbor&) = delete;
  ~ApproximateNearestNeighbor();

  /// Writes the `k` corners nearest to (x, y), nearest first, into two arrays of `k` elements.
  /// Returns how many it found, which is fewer when the list is shorter.
  std::size_t findNearest(float x, float y, std::size_t k, std::uint32_t* indices,
                          float* squaredDistances) const;

  // What nanoflann asks of a data set.
  std::size_t kdtree_get_point_count() const { return points_->size(); }
  float kdtree_get_pt(std::size_t index, std::size_t dimension) const;
  template <typename Box>
  bool kdtree_get_bbox(Box&) const {
    return false;
  }

 private:
  struct Tree;

  // The tree is built from the other two, so it comes last.
  const std::vector<Corner>* points_;
  int leafMaxSize_ = 3;
  std::unique_ptr<Tree> index_;
};

}  // namespace zembrit::corner
