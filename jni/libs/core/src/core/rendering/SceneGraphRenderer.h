#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/animation/Timeline.h"
#include "core/rendering/AbstractRenderer.h"
#include "core/rendering/Picking.h"
#include "core/scenegraph/VisibilityQueue.h"

namespace core::rendering {

/// Turns a scene graph into frames, pass by pass, and answers what was drawn where.
///
/// Safe on any thread. All but `sceneGraph` and `timeline` wait for a frame in progress, so nothing
/// that a frame calls (drivers, renderables, visibility observers) may call them.
class SceneGraphRenderer {
 public:
  /// One render pass.
  struct RenderItem {
    std::string name{};
    std::shared_ptr<scenegraph::Camera> camera{};
    /// The subtree that is drawn; by default the whole scene.
    std::shared_ptr<scenegraph::Node> node{};
    bool clearColor = false;
    bool clearDepth = false;
    bool trackDepth = false;
    /// With `trackDepth`, the eye-space z of all that the last frame drew or lost to the near or
    /// the far plane. It is negative in front of the camera: `depthMin` is the far end.
    float depthMin = FLT_MAX;
    float depthMax = -FLT_MAX;
  };

  using PickEntry = rendering::PickEntry;

  struct CulledEntry {
    std::shared_ptr<scenegraph::Frame::Parameters> parameters;
    std::shared_ptr<scenegraph::Frame::Item> item;
    std::shared_ptr<AbstractRenderable> renderable;
  };

  explicit SceneGraphRenderer(std::shared_ptr<AbstractRenderer> renderer)
      : renderer_(std::move(renderer)) {}

  std::shared_ptr<scenegraph::SceneGraph> sceneGraph() const { return sceneGraph_.get(); }
  void setSceneGraph(std::shared_ptr<scenegraph::SceneGraph> graph) {
    sceneGraph_.set(std::move(graph));
  }

  /// In drawing order.
  std::vector<RenderItem> renderItems() const;
  void setRenderItems(std::vector<RenderItem> items);

  /// Advanced by every frame.
  animation::Timeline& timeline() { return timeline_; }

  void onSurfaceCreated();
  /// Tells all that was visible that it no longer is. It resets no renderable.
  void onSurfaceDestroyed();

  /// Draws the frame for a time in microseconds; does nothing without a surface. Throws without a
  /// scene graph, and what evaluation and drawing throw; the next frame starts afresh.
  void render(std::uint64_t timestamp);

  // About the last frame; see Picking.h.
  PickEntry pick(const Eigen::Vector2f& point, float scale) const;
  PickEntry pickFocused() const;
  std::vector<CulledEntry> culledItems() const;

 private:
  void queuePasses(std::uint64_t timestamp);
  void collect(const RenderQueue& queue, RenderItem& pass);

  mutable std::mutex mutex_;
  zembrit::thread::Locked<std::shared_ptr<scenegraph::SceneGraph>> sceneGraph_;
  const std::shared_ptr<scenegraph::FrameItemPool> itemPool_ =
      std::make_shared<scenegraph::FrameItemPool>();
  std::vector<RenderItem> renderItems_;
  /// One for each item, made by the first frame that needs it.
  std::vector<std::shared_ptr<RenderQueue>> renderQueues_;
  const std::shared_ptr<AbstractRenderer> renderer_;
  VisibilityQueue visibilityQueue_;
  std::vector<PickEntry> pickEntries_;
  std::vector<CulledEntry> culledItems_;
  animation::Timeline timeline_;
  bool surfaceReady_ = false;
};

}  // namespace core::rendering
