/*
 * Ties the player state machine to a texture. Media time goes straight to the player, visibility
 * passes through the current state, and state changes go out to a single callback.
 */
#include "viewer/media/VideoTextureBase.h"

#include "ostrium/log/Log.h"

namespace core::model {

std::int64_t VideoTextureBase::currentMediaTime() const {
  return player() ? player()->currentMediaTime() : kNoMediaTime;
}

bool VideoTextureBase::canSetMediaTime() const {
  return player() && player()->canSetMediaTime();
}

void VideoTextureBase::setMediaTime(std::uint64_t time) {
  if (player()) player()->setMediaTime(time);
}

void VideoTextureBase::visibilityChanged(bool visible) {
  zembrit::LogMessage(zembrit::LogLevel::Debug, "VideoTextureBase")
      << "visibilityChanged: " << visible;
  dispatchVisibility(visible);
}

void VideoTextureBase::setStateChanged(const void* owner, StateChanged callback) {
  stateChanged_.set({owner, std::move(callback)});
}

void VideoTextureBase::clearStateChanged(const void* owner) {
  // The callback is handed out, so that it dies outside the lock.
  stateChanged_.with([owner](Listener& listener) {
    return listener.owner == owner ? std::exchange(listener, Listener()) : Listener();
  });
}

void VideoTextureBase::openPlayer() {
  // Set before opening, since the player may report from inside open. The constructor could not do
  // it, as shared_from_this needs an owner first.
  player()->setObserver(shared_from_this());
  PlayerStateMachine::openPlayer();
}

void VideoTextureBase::handleVisibility(PlayerStateBase& current, bool visible) {
  current.visibilityChanged(visible);
}

void VideoTextureBase::handleStateChange(PlayerState oldState, PlayerState newState) {
  // Works on a copy, so replacing or clearing the listener meanwhile does not destroy the function
  // that is running.
  if (const StateChanged callback = stateChanged_.get().callback) callback(oldState, newState);
}

}  // namespace core::model
