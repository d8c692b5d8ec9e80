#pragma once

#include <Eigen/Core>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace core::tracking {

/// Which targets are fixed to one another, and how. Safe on any thread; its lock is a leaf.
class TargetLinkGraph {
 public:
  using Poses = std::map<std::string, Eigen::Matrix4f>;

  /// Records that pose(to) = pose(from) * transform. The way back is derived by inversion, unless
  /// it was given as a link of its own.
  void addLink(const std::string& from, const std::string& to, const Eigen::Matrix4f& transform);

  /// Removes every link that touches the target.
  void removeLinks(const std::string& targetId);
  void clear();

  /// The target itself and all that links lead to; with `followReverse` also against their
  /// direction.
  std::set<std::string> linkedTargets(const std::string& targetId, bool followReverse) const;

  /// The same with poses. Of several paths the first counts: depth first, older links first.
  Poses linkedPoses(const std::string& targetId, const Eigen::Matrix4f& pose,
                    bool followReverse) const;

 private:
  struct Link {
    std::string to;
    Eigen::Matrix4f transform;
    bool forward;  ///< Given by a caller, not derived.
  };
  using Links = std::vector<Link>;

  void setLink(const std::string& from, const Link& link);

  mutable std::mutex mutex_;
  /// The links that leave each target, oldest first. Every link has one that leads back.
  std::map<std::string, Links> graph_;
};

}  // namespace core::tracking
