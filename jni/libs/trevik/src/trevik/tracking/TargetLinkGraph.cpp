/*
 * Stores each link under both of its ends, so that a walk can also go against its direction. The
 * mutex is not recursive: setLink relies on addLink to hold it, and linkedTargets leaves the
 * locking to linkedPoses.
 */
#include "trevik/tracking/TargetLinkGraph.h"

#include <algorithm>

#include "ostrium/geom/Transform.h"

namespace core::tracking {

void TargetLinkGraph::addLink(const std::string& from, const std::string& to,
                              const Eigen::Matrix4f& transform) {
  const std::lock_guard lock(mutex_);
  setLink(from, {to, transform, true});
  setLink(to, {from, zembrit::geom::inverted(transform), false});
}

void TargetLinkGraph::setLink(const std::string& from, const Link& link) {
  Links& links = graph_[from];
  const auto existing = std::find_if(links.begin(), links.end(),
                                     [&](const Link& other) { return other.to == link.to; });
  // A repeated link is overwritten in place and so keeps its rank in the walk. A derived link
  // never replaces a given one: when A to B and then B to A are given, each keeps its own
  // transform.
  if (existing == links.end()) {
    links.push_back(link);
  } else if (link.forward || !existing->forward) {
    *existing = link;
  }
}

void TargetLinkGraph::removeLinks(const std::string& targetId) {
  const std::lock_guard lock(mutex_);
  graph_.erase(targetId);
  for (auto& [id, links] : graph_) {
    std::erase_if(links, [&](const Link& link) { return link.to == targetId; });
  }
}

void TargetLinkGraph::clear() {
  const std::lock_guard lock(mutex_);
  graph_.clear();
}

std::set<std::string> TargetLinkGraph::linkedTargets(const std::string& targetId,
                                                     bool followReverse) const {
  std::set<std::string> ids;
  for (const auto& [id, pose] : linkedPoses(targetId, Eigen::Matrix4f::Identity(), followReverse)) {
    ids.insert(ids.end(), id);
  }
  return ids;
}

TargetLinkGraph::Poses TargetLinkGraph::linkedPoses(const std::string& targetId,
                                                    const Eigen::Matrix4f& pose,
                                                    bool followReverse) const {
  struct Visit {
    const Eigen::Matrix4f* pose;
    Links::const_iterator next;
    Links::const_iterator end;
  };
  Poses poses;
  std::vector<Visit> path;  // No recursion: an app may chain any number of targets.
  const auto discover = [&](const std::string& id, const Eigen::Matrix4f& itsPose) {
    // Map nodes do not move, so the pointer kept in the visit outlasts later insertions.
    const Eigen::Matrix4f& stored = poses[id] = itsPose;
    const auto links = graph_.find(id);
    if (links != graph_.end())
      path.push_back({&stored, links->second.begin(), links->second.end()});
  };

  const std::lock_guard lock(mutex_);
  discover(targetId, pose);
  while (!path.empty()) {
    Visit& visit = path.back();
    if (visit.next == visit.end) {
      path.pop_back();
      continue;
    }
    // Advances before discover runs, because its push_back may reallocate the path and leave
    // `visit` dangling.
    const Link& link = *visit.next++;
    // Skipping targets that already have a pose also ends the walk on cycles, which every link
    // forms with its way back.
    if ((link.forward || followReverse) && !poses.contains(link.to)) {
      discover(link.to, *visit.pose * link.transform);
    }
  }
  return poses;
}

}  // namespace core::tracking
