#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/scenegraph/AbstractRenderable.h"
#include "viewer/media/PlayerStates.h"

namespace core::rendering::opengl::renderables {

/// What audio and video have in common. They draw nothing themselves, but queue other renderables,
/// in layers along the node's z axis, as the state of playback demands.
class MediaRenderable : public AbstractRenderable {
 public:
  using PlayerState = model::PlayerState;
  /// May be empty.
  using Layer = std::shared_ptr<AbstractRenderable>;

  void render(const Frame::Parameters&, const Frame::Item&) override {}
  /// Resets every layer that it may show, as `shownRenderables` lists them.
  void reset() override;

 protected:
  /// Between two layers, in the node's units.
  static constexpr float kLayerDistance = 0.002f;

  /// The entry draws nothing. It counts as visible while this renderable's box is in view.
  void queueSelf(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item);

  static void queueLayer(RenderQueue& queue, const Frame::Item& item, const Layer& layer, float z);

  /// A member declared right after those that hold the layers. It lets go of them as it dies, in
  /// the order given, where they would have died as members, but without nesting per level.
  class LayerRelease {
   public:
    explicit LayerRelease(std::initializer_list<Layer*> layers) : layers_(layers) {}
    LayerRelease(const LayerRelease&) = delete;
    LayerRelease& operator=(const LayerRelease&) = delete;
    ~LayerRelease();

   private:
    const std::vector<Layer*> layers_;
  };

  /// Not an empty box: the node's origin alone.
  static scenegraph::AABB originBox() { return {Eigen::Vector3f::Zero(), Eigen::Vector3f::Zero()}; }
};

}  // namespace core::rendering::opengl::renderables
