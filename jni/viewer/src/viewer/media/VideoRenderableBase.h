#pragma once

#include "ostrium/thread/Locked.h"
#include "viewer/media/MediaRenderable.h"
#include "viewer/media/VideoTextureBase.h"

namespace core::rendering::opengl::shaders {
class GenericShaderManager;
}

namespace core::rendering::opengl::renderables {

class QuadRenderable;

/// A video on a quad that is one unit high, with a preview behind it and an overlay in front. The
/// state of the video texture decides which of them are shown.
class VideoRenderableBase : public MediaRenderable {
 public:
  struct Options {
    /// Shown while Idle and Failed.
    Layer idleOverlay;
    Layer doneOverlay;
    Layer openingOverlay;
    /// Shown while Prefetcing.
    Layer bufferingOverlay;
    /// Open the player when first seen.
    bool autoPlay = false;
  };

  ~VideoRenderableBase() override;

  /// Stands in for the picture until the video has opened, after a failure and at its end. Any
  /// thread may set it. Throws, and keeps the preview that it had, when the new one is this video
  /// or shows it at any depth: a cycle of renderables would be queued without end.
  void setPreviewRenderable(Layer preview);

  void queueForRendering(RenderQueue& queue, const std::shared_ptr<Frame::Item>& item) override;
  scenegraph::AABB aabb(const Frame::Parameters& parameters,
                        const Frame::Item& item) const override;
  std::vector<std::shared_ptr<AbstractRenderable>> shownRenderables() const override;
  /// Also drops the texture's GL name, so that a surface that goes takes it along in a context
  /// that lives on.
  void reset() override;

 protected:
  /// Throws without a texture. The player is only kept alive.
  VideoRenderableBase(std::shared_ptr<model::PlayerBase> player,
                      std::shared_ptr<model::VideoTextureBase> videoTexture,
                      std::shared_ptr<shaders::GenericShaderManager> shaderManager,
                      Options options);

  /// Takes over the texture's callback. Call it once a std::shared_ptr owns the renderable.
  void observeTexture();
  /// Runs after each change, on its thread.
  virtual void playerStateChanged(PlayerState oldState, PlayerState newState);

  const std::shared_ptr<model::VideoTextureBase> videoTexture_;
  // Set once; the layers are moved out only as the renderable dies.
  Options options_;

 private:
  /// What one state shows.
  struct Layers {
    Layer quad;
    Layer preview;
    Layer overlay;
  };

  Layers shownLayers(PlayerState state) const;
  /// Makes the quad if there is none yet, and gives it the video's present shape.
  Layer fittedQuad() const;

  // Last declared first, as the members of the options die.
  const LayerRelease overlayRelease_{{&options_.bufferingOverlay, &options_.openingOverlay,
                                      &options_.doneOverlay, &options_.idleOverlay}};
  const std::shared_ptr<model::PlayerBase> player_;
  const std::shared_ptr<shaders::GenericShaderManager> shaderManager_;
  mutable zembrit::thread::Locked<std::shared_ptr<QuadRenderable>> quad_;
  zembrit::thread::Locked<Layer> preview_;
};

}  // namespace core::rendering::opengl::renderables
