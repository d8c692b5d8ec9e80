/*
 * Creates the renderable of a Java video texture, and decides when that texture gets to hear that
 * it is seen.
 */
#include "viewer/media/VideoRenderable.h"

#include "ostrium/log/Log.h"

namespace core::rendering::opengl::renderables {

std::shared_ptr<VideoRenderable> VideoRenderable::create(
    std::shared_ptr<model::Player> player, std::shared_ptr<VideoTexture> videoTexture,
    std::shared_ptr<shaders::GenericShaderManager> shaderManager, Options options) {
  std::shared_ptr<VideoRenderable> video(new VideoRenderable(
      std::move(player), std::move(videoTexture), std::move(shaderManager), std::move(options)));
  // Uses shared_from_this, which works only now that a shared_ptr owns the object.
  video->observeTexture();
  zembrit::LogMessage(zembrit::LogLevel::Debug, "VideoRenderable")
      << "inside VideoRenderable constructor";
  return video;
}

void VideoRenderable::queueVisibilityObservers(VisibilityQueue& queue,
                                               const std::shared_ptr<Frame::Item>& item) {
  // An idle texture opens as soon as it learns that it is seen.
  if (!options_.autoPlay && videoTexture_->state() == PlayerState::Idle) return;
  // The cast holds because create accepts nothing but a VideoTexture. Without autoPlay this is
  // first reached after play() has taken the texture out of Idle.
  static_cast<VideoTexture&>(*videoTexture_).queueVisibilityObservers(queue, item);
}

}  // namespace core::rendering::opengl::renderables
