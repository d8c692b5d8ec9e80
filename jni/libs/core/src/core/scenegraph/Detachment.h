#pragma once

#include <Eigen/Core>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/scenegraph/Camera.h"
#include "core/scenegraph/drivers/AABBFitDriver.h"
#include "core/scenegraph/modifiers/SimpleAnimatableModifier.h"
#include "core/scenegraph/modifiers/ValueModifiers.h"

// Takes content off its image targets and shows it whole in front of the viewer, in this subtree:
//
//     root
//       fit node            fits all to the view, and flies in from the target that faces it best
//         helper node       one for each target, placed relative to that best one
//           content...
//           image node      for a picture of the target
//             backdrop      only behind the best one; fades in at the end of the flight

namespace core::scenegraph {

/// One target.
struct DetachmentHelper {
  /// Its pose in camera space.
  Eigen::Matrix4f matrix = Eigen::Matrix4f::Identity();
  /// The content that sits on it.
  Node::Children nodes;
};

/// Each list has one entry for each target.
struct DetachmentResult {
  using Opacity = modifiers::SimpleAnimatableModifier<modifiers::OpacityModifier>;

  /// Image nodes start transparent; this makes them opaque at once.
  void showImageNodes() const;
  /// Fades the image nodes to half their opacity, or back.
  void setImageNodesDimmed(bool dimmed) const;

  std::shared_ptr<Node> root;
  std::shared_ptr<drivers::AABBFitDriver> aabbFitDriver;
  std::vector<std::shared_ptr<Node>> helperNodes;
  std::vector<std::shared_ptr<Node>> imageNodes;
  /// Empty pointers but for the best target.
  std::vector<std::shared_ptr<Node>> backdropNodes;
  std::vector<std::shared_ptr<Opacity>> imageOpacities;
};

/// The first of the targets whose z axis points most nearly at the viewer; -1 only for no targets.
int chooseBestFacingHelper(const std::vector<DetachmentHelper>& helpers);

/// Moves `nodes` below a new last child of `parent`, which `matrix` places.
std::shared_ptr<Node> makeHelperNode(const std::shared_ptr<Node>& parent,
                                     const Node::Children& nodes, const Eigen::Matrix4f& matrix);

/// Builds the subtree below `node`. The flight takes `duration` microseconds, which may be 0.
/// Throws, and moves nothing, when there are no targets or `node` is itself part of their content.
DetachmentResult detachWithBestFacingCameraHelper(
    const std::shared_ptr<Node>& node, const std::vector<DetachmentHelper>& helpers,
    const std::shared_ptr<Camera>& camera, float fitDistance, drivers::Orientation orientation,
    std::uint64_t duration, animation::Timeline& timeline, float defaultPitch);

/// Removes all that was detached to `node`. The content stays in the removed subtrees.
void clearDetachNode(const Node& node);

}  // namespace core::scenegraph
