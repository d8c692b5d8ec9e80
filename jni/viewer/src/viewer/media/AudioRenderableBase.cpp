/*
 * Ties a sound to a scene node: visibility and commands drive the player, and the player's state
 * picks the overlay to queue. Commands and visibility changes pass through observer_, the state
 * machine that also receives the player's events. It points back to the renderable only weakly,
 * while the renderable owns it. Queueing and bounds merely read its state.
 */
#include "viewer/media/AudioRenderableBase.h"

#include "core/scenegraph/VisibilityQueue.h"
#include "viewer/media/PlayerStateMachine.h"

namespace core::rendering::opengl::renderables {

using model::PlayerStateBase;

/// The renderable's state machine. An event that is under way keeps it alive beyond the renderable.
class AudioRenderableBase::PlayerStateObserver : public model::PlayerStateMachine {
 public:
  PlayerStateObserver(std::shared_ptr<model::PlayerBase> player, const Options& options)
      : PlayerStateMachine(std::move(player), options.autoPause), autoPlay_(options.autoPlay) {}

  /// Set before the first event.
  std::weak_ptr<AudioRenderableBase> renderable_;

 private:
  /// Unlike a video, a sound that is hidden becomes Paused, so that it keeps an overlay.
  void handleVisibility(PlayerStateBase& current, bool visible) override {
    if (!visible) {
      if (pausesWhenInvisible()) current.pause();
    } else if (state() == PlayerState::Invisible) {
      current.visibilityChanged(true);
    } else if ((pausesWhenInvisible() && state() == PlayerState::Paused) ||
               (autoPlay_ && state() == PlayerState::Idle)) {
      // Two options lead here: with autoPause a Paused sound resumes, and with autoPlay an Idle
      // one starts. With neither, a sound that comes into view stays as it is.
      current.play();
    }
  }

  void handleStateChange(PlayerState oldState, PlayerState newState) override {
    // The lock fails once the renderable has no owner left, which drops late events. When it
    // succeeds, it keeps the renderable alive through the callback.
    if (const auto renderable = renderable_.lock()) {
      renderable->playerStateChanged(oldState, newState);
    }
  }

  const bool autoPlay_;
};

std::shared_ptr<AudioRenderableBase> AudioRenderableBase::create(
    std::shared_ptr<model::PlayerBase> player,
    std::shared_ptr<shaders::GenericShaderManager> shaderManager, Options options) {
  std::shared_ptr<AudioRenderableBase> audio(
      new AudioRenderableBase(std::move(player), std::move(shaderManager), std::move(options)));
  // This has to wait until the shared pointer exists, because shared_from_this throws in a
  // constructor.
  audio->observePlayer();
  return audio;
}

AudioRenderableBase::AudioRenderableBase(
    std::shared_ptr<model::PlayerBase> player,
    std::shared_ptr<shaders::GenericShaderManager> shaderManager, Options options)
    : shaderManager_(std::move(shaderManager)),
      options_(std::move(options)),
      observer_(std::make_shared<PlayerStateObserver>(std::move(player), options_)) {
  // A throw here skips the destructor, which uses the player without a check.
  if (!observer_->player()) throwLoggedRuntimeError("AudioRenderableBase: no player");
}

AudioRenderableBase::~AudioRenderableBase() {
  observer_->player()->clearObserver(observer_);
}

void AudioRenderableBase::observePlayer() {
  // The back pointer comes before the registration, since events may arrive on another thread as
  // soon as the player knows the observer.
  observer_->renderable_ = std::static_pointer_cast<AudioRenderableBase>(shared_from_this());
  observer_->player()->setObserver(observer_);
}

bool AudioRenderableBase::isPlaying() const {
  return observer_->state() == PlayerState::Playing;
}

void AudioRenderableBase::play() {
  observer_->dispatch(&PlayerStateBase::play);
}

void AudioRenderableBase::pause() {
  observer_->dispatch(&PlayerStateBase::pause);
}

void AudioRenderableBase::visibilityChanged(bool visible) {
  observer_->dispatchVisibility(visible);
}

MediaRenderable::Layer AudioRenderableBase::shownOverlay() const {
  switch (observer_->state()) {
    case PlayerState::Invisible:
      return nullptr;
    case PlayerState::Opening:
      return options_.openingOverlay;
    case PlayerState::Playing:
    // A sound in Prefetcing keeps the playing overlay, although isPlaying is already false.
    case PlayerState::Prefetcing:
      return options_.playingOverlay;
    default:
      return options_.stoppedOverlay;
  }
}

void AudioRenderableBase::queueForRendering(RenderQueue& queue,
                                            const std::shared_ptr<Frame::Item>& item) {
  // The own entry is queued even without an overlay. An Invisible sound has nothing else in the
  // queue by which it could be seen again.
  queueSelf(queue, item);
  queueLayer(queue, *item, shownOverlay(), kLayerDistance);
}

scenegraph::AABB AudioRenderableBase::aabb(const Frame::Parameters& parameters,
                                           const Frame::Item& item) const {
  // The state may change on another thread, so it is read once, and the test and the use see the
  // same overlay.
  const Layer overlay = shownOverlay();
  return overlay ? nestedAABB(overlay, parameters, item) : originBox();
}

void AudioRenderableBase::queueVisibilityObservers(VisibilityQueue& queue,
                                                   const std::shared_ptr<Frame::Item>&) {
  queue.queue(shared_from_this());
}

}  // namespace core::rendering::opengl::renderables
