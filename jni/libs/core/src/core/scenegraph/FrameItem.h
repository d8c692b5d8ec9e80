#pragma once

#include <Eigen/Core>

#include <cstdint>
#include <memory>

#include "core/scenegraph/ModifierCollection.h"
#include "ostrium/util/AutomaticInstancePool.h"

// What drivers and renderables are given of a frame. Frame::Item and Frame::Parameters are these
// types, which stand outside the class so that they can be declared ahead.

namespace core::scenegraph {

class Camera;
class Node;
class SceneGraph;

/// One evaluated node.
struct FrameItem {
  Eigen::Matrix4f world = Eigen::Matrix4f::Identity();
  /// The product of the node's enabled drivers.
  Eigen::Matrix4f local = Eigen::Matrix4f::Identity();
  /// What the ancestors pass down, outermost first, and then the node's own enabled modifiers.
  Modifiers modifiers;
  std::shared_ptr<Node> node;

  /// Leaves `local`, which evaluation overwrites.
  struct Resetter {
    void operator()(FrameItem& item) const {
      item.world.setIdentity();
      item.node.reset();
      item.modifiers.clear();
    }
  };
};

using FrameItemPool = zembrit::util::AutomaticInstancePool<FrameItem, FrameItem::Resetter>;

/// The input of an evaluation, which fills in what concerns the camera.
struct FrameParameters {
  /// Required.
  std::shared_ptr<SceneGraph> sceneGraph;
  /// Where evaluation starts; by default the scene graph's root.
  std::shared_ptr<Node> root;
  /// Without one, the next three fields stay as they are given.
  std::shared_ptr<Camera> camera;
  FrameItem cameraItem;
  Eigen::Matrix4f viewMatrix = Eigen::Matrix4f::Identity();
  Eigen::Matrix4f projectionMatrix = Eigen::Matrix4f::Identity();
  /// The world matrix above `root`.
  Eigen::Matrix4f baseMatrix = Eigen::Matrix4f::Identity();
  /// Microseconds.
  std::uint64_t timestamp = 0;
  /// All of these are in force at `root`, whatever their flags.
  Modifiers baseModifiers;
  /// By default the frame gets a pool of its own.
  std::shared_ptr<FrameItemPool> itemPool;
};

}  // namespace core::scenegraph
