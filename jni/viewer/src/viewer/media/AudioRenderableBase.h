#pragma once

#include "viewer/media/MediaRenderable.h"
#include "viewer/media/PlayerBase.h"

namespace core::rendering::opengl::shaders {
class GenericShaderManager;
}

namespace core::rendering::opengl::renderables {

/// A sound on a node, and an overlay that shows what it is doing. Any thread may control it.
class AudioRenderableBase : public MediaRenderable {
 public:
  struct Options {
    /// Shown while Idle, Failed, Paused and Done.
    Layer stoppedOverlay;
    /// Shown while Playing and Prefetcing.
    Layer playingOverlay;
    Layer openingOverlay;
    /// Pause when hidden, and undo any pause when seen again.
    bool autoPause = false;
    /// Open the player when first seen.
    bool autoPlay = false;
  };

  /// Becomes the player's observer. Throws without a player.
  static std::shared_ptr<AudioRenderableBase> create(
      std::shared_ptr<model::PlayerBase> player,
      std::shared_ptr<shaders::GenericShaderManager> shaderManager, Options options);
  ~AudioRenderableBase() override;

  /// False while stalled.
  virtual bool isPlaying() const;
  virtual void play();
  virtual void pause();

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  scenegraph::AABB aabb(const Frame::Parameters& parameters,
                        const Frame::Item& item) const override;
  void queueVisibilityObservers(VisibilityQueue& queue,
                                const std::shared_ptr<Frame::Item>& item) override;
  void visibilityChanged(bool visible) override;
  std::vector<std::shared_ptr<AbstractRenderable>> shownRenderables() const override {
    return {options_.stoppedOverlay, options_.playingOverlay, options_.openingOverlay};
  }

 protected:
  AudioRenderableBase(std::shared_ptr<model::PlayerBase> player,
                      std::shared_ptr<shaders::GenericShaderManager> shaderManager,
                      Options options);

  /// Starts to take the player's events. Call it once a std::shared_ptr owns the renderable.
  void observePlayer();
  /// Runs after each change, on its thread.
  virtual void playerStateChanged(PlayerState /*oldState*/, PlayerState /*newState*/) {}

 private:
  class PlayerStateObserver;

  Layer shownOverlay() const;

  const std::shared_ptr<shaders::GenericShaderManager> shaderManager_;
  // Set once; the layers are moved out only as the renderable dies.
  Options options_;
  // Last declared first, as the members of the options die.
  const LayerRelease overlayRelease_{
      {&options_.openingOverlay, &options_.playingOverlay, &options_.stoppedOverlay}};
  const std::shared_ptr<PlayerStateObserver> observer_;
};

}  // namespace core::rendering::opengl::renderables
