/*
 * Draws a video as up to three layers: the picture's quad, a preview behind it and an overlay in
 * front. shownLayers picks them from the texture's state, for drawing and for the bounding box
 * alike, so that both follow the same rules. The quad is made when a state change or a layer first
 * calls for it, and is fitted to the video's shape at each use. Quad and preview sit behind locks
 * of their own, as other threads may change them.
 */
#include "viewer/media/VideoRenderableBase.h"

#include <mutex>

#include "core/model/MaterialBase.h"
#include "core/rendering/opengl/renderables/QuadRenderable.h"

namespace core::rendering::opengl::renderables {
namespace {

constexpr float kQuadHeight = 1;

// Of all videos, so that a preview's check and its setting are one step. It comes before the leaf
// locks that the check takes.
std::mutex previewEditMutex;

}  // namespace

VideoRenderableBase::VideoRenderableBase(
    std::shared_ptr<model::PlayerBase> player,
    std::shared_ptr<model::VideoTextureBase> videoTexture,
    std::shared_ptr<shaders::GenericShaderManager> shaderManager, Options options)
    : videoTexture_(std::move(videoTexture)),
      options_(std::move(options)),
      player_(std::move(player)),
      shaderManager_(std::move(shaderManager)) {
  // The other methods use the texture unchecked. A throw here does not run this class's
  // destructor, which would use it too.
  if (!videoTexture_) throwLoggedRuntimeError("VideoRenderableBase: no video texture");
}

VideoRenderableBase::~VideoRenderableBase() {
  // If another renderable has since taken over the texture, its callback stays.
  videoTexture_->clearStateChanged(this);
  // Declared last, the preview goes first, as it did as a member.
  if (Layer preview = preview_.exchange({})) releaseNested(std::move(preview));
}

void VideoRenderableBase::observeTexture() {
  // Weak, because this renderable owns the texture and the texture keeps the callback: a strong
  // pointer would keep both alive for good.
  const std::weak_ptr weak = std::static_pointer_cast<VideoRenderableBase>(shared_from_this());
  videoTexture_->setStateChanged(this, [weak](PlayerState oldState, PlayerState newState) {
    if (const auto self = weak.lock()) self->playerStateChanged(oldState, newState);
  });
}

void VideoRenderableBase::playerStateChanged(PlayerState, PlayerState) {
  // Called only to have the quad made early; the result is dropped. Failed shows no quad, so none
  // is made for it.
  if (!quad_.get() && videoTexture_->state() != PlayerState::Failed) fittedQuad();
}

void VideoRenderableBase::setPreviewRenderable(Layer preview) {
  Layer replaced;  // dies after the lock, since its destructor may take others
  {
    // Two previews set at once could each pass the check and close a cycle between them.
    const std::lock_guard lock(previewEditMutex);
    // If A is given B while B is given A, the second to get the lock finds the first one's preview
    // in place and throws.
    if (showsAtAnyDepth(preview, *this)) {
      throwLoggedRuntimeError(
          "VideoRenderableBase::setPreviewRenderable(): the preview shows this video");
    }
    replaced = preview_.exchange(std::move(preview));
  }
}

MediaRenderable::Layer VideoRenderableBase::fittedQuad() const {
  // The height is fixed, so a 1920 x 1080 video becomes about 1.78 wide and 1 high.
  const float width = videoTexture_->aspectRatio() * kQuadHeight;
  // Check and creation share one lock, so threads that come together get the same quad.
  const auto quad = quad_.with([&](std::shared_ptr<QuadRenderable>& kept) {
    if (!kept) {
      const auto material = std::make_shared<model::MaterialBase>();
      material->texture_ = videoTexture_;
      kept =
          std::make_shared<QuadRenderable>(width, kQuadHeight, material, shaderManager_, nullptr);
    }
    return kept;
  });
  // Also needed for a quad that was kept, since the video's size may have changed after it was
  // made.
  quad->setSize(width, kQuadHeight);
  return quad;
}

VideoRenderableBase::Layers VideoRenderableBase::shownLayers(PlayerState state) const {
  // Read once, so that the test under Done and the preview returned are the same one, even if
  // another thread replaces it meanwhile.
  const Layer preview = preview_.get();
  switch (state) {
    case PlayerState::Idle:
    case PlayerState::Failed:
      return {nullptr, preview, options_.idleOverlay};
    case PlayerState::Opening:
      return {nullptr, preview, options_.openingOverlay};
    case PlayerState::Done:
      // The preview takes the place of the picture at the end. Without one the quad stays, so that
      // the video does not vanish.
      return {preview ? nullptr : fittedQuad(), preview, options_.doneOverlay};
    case PlayerState::Prefetcing:
      return {fittedQuad(), nullptr, options_.bufferingOverlay};
    default:
      // Playing, Paused and Invisible: the picture alone.
      return {fittedQuad(), nullptr, nullptr};
  }
}

void VideoRenderableBase::queueForRendering(RenderQueue& queue,
                                            const std::shared_ptr<Frame::Item>& item) {
  queueSelf(queue, item);
  const Layers layers = shownLayers(videoTexture_->state());
  if (layers.quad) queueNested(queue, layers.quad, item);
  queueLayer(queue, *item, layers.preview, -kLayerDistance);
  queueLayer(queue, *item, layers.overlay, kLayerDistance);
}

scenegraph::AABB VideoRenderableBase::aabb(const Frame::Parameters& parameters,
                                           const Frame::Item& item) const {
  // Read once, so that the layers and isBusy describe the same state.
  const PlayerState state = videoTexture_->state();
  const Layers layers = shownLayers(state);
  // An overlay that waits for a tap is all that can be picked. One that shows work never counts.
  const bool isBusy = state == PlayerState::Opening || state == PlayerState::Prefetcing;
  if (layers.overlay && !isBusy) return nestedAABB(layers.overlay, parameters, item);

  // Idle with an idle overlay has returned above with the overlay's box. Opening comes here even
  // with an overlay, and gets the preview's box merged in if there is one.
  scenegraph::AABB box = originBox();
  if (layers.quad) mergeNestedAABB(box, layers.quad, parameters, item);
  if (layers.preview) mergeNestedAABB(box, layers.preview, parameters, item);
  return box;
}

void VideoRenderableBase::reset() {
  MediaRenderable::reset();
  videoTexture_->reset();
}

std::vector<std::shared_ptr<AbstractRenderable>> VideoRenderableBase::shownRenderables() const {
  // Lists the layers of every state, not just those on show now. Entries may be null, and a
  // missing quad is not made for the list.
  return {quad_.get(),          preview_.get(),          options_.idleOverlay,
          options_.doneOverlay, options_.openingOverlay, options_.bufferingOverlay};
}

}  // namespace core::rendering::opengl::renderables
