#pragma once

#include "viewer/media/VideoRenderableBase.h"
#include "viewer/media/VideoTexture.h"

namespace core::rendering::opengl::renderables {

/// Shows a Java video texture, and tells it when the node is seen, also while there is no picture.
class VideoRenderable : public VideoRenderableBase {
 public:
  /// Throws without a texture.
  static std::shared_ptr<VideoRenderable> create(
      std::shared_ptr<model::Player> player, std::shared_ptr<VideoTexture> videoTexture,
      std::shared_ptr<shaders::GenericShaderManager> shaderManager, Options options);

  void queueVisibilityObservers(VisibilityQueue& queue,
                                const std::shared_ptr<Frame::Item>& item) override;

 private:
  using VideoRenderableBase::VideoRenderableBase;
};

}  // namespace core::rendering::opengl::renderables
