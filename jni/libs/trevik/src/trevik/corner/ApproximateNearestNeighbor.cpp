#include "trevik/corner/ApproximateNearestNeighbor.h"

#include <nanoflann.hpp>

#include "ostrium/log/Failure.h"

namespace zembrit::corner {
namespace {

constexpr int kDimensions = 2;
using Metric = nanoflann::L2_Simple_Adaptor<float, ApproximateNearestNeighbor>;
using KdTree = nanoflann::KDTreeSingleIndexAdaptor<Metric, ApproximateNearestNeighbor, kDimensions>;

}  // namespace

struct ApproximateNearestNeighbor::Tree {
  Tree(const ApproximateNearestNeighbor& points, int leafMaxSize)
      : tree(kDimensions, points, {static_cast<std::size_t>(leafMaxSize)}) {}

  KdTree tree;
};

ApproximateNearestNeighbor::ApproximateNearestNeighbor(const std::vector<Corner>& points)
    : points_(&points), index_(std::make_unique<Tree>(*this, leafMaxSize_)) {}

ApproximateNearestNeighbor::~ApproximateNearestNeighbor() = default;

std::size_t ApproximateNearestNeighbor::findNearest(float x, float y, std::size_t k,
                                                    std::uint32_t* indices,
                                                    float* squaredDistances) const {
  if (k == 0 || points_->empty()) return 0;
  const float query[kDimensions] = {x, y};
  return index_->tree.knnSearch(query, k, indices, squaredDistances);
}

float ApproximateNearestNeighbor::kdtree_get_pt(std::size_t index, std::size_t dimension) const {
  OSTRIUM_FORCED_ASSERT(dimension < kDimensions);
  const Corner& point = (*points_)[index];
  return dimension == 0 ? point.x : point.y;
}

}  // namespace zembrit::corner
