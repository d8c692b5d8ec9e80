#include "viewer/media/PlayerStateMachine.h"

#include <utility>

namespace core::model {

PlayerStateMachine::PlayerStateMachine(std::shared_ptr<PlayerBase> player, bool pauseWhenInvisible)
    : player_(std::move(player)),
      pauseWhenInvisible_(pauseWhenInvisible),
      controller_(
          PlayerState::Idle,
          [this](PlayerState state) { return constructPlayerStateInstance(state, *this); },
          [this](PlayerState from, PlayerState to) { handleStateChange(from, to); }) {}

// A task may hold `this`: whichever thread runs it is inside a call on this object.

void PlayerStateMachine::dispatch(void (PlayerStateBase::*handler)()) {
  if (!player_) return;
  strand_.run([this, handler] { (currentInstance().*handler)(); });
}

void PlayerStateMachine::dispatchVisibility(bool visible) {
  if (!player_) return;
  strand_.run([this, visible] {
    // Stored first, since the player may report from inside `open` that it has opened.
    if (std::exchange(visible_, visible) != visible) handleVisibility(currentInstance(), visible);
  });
}

PlayerStateBase& PlayerStateMachine::currentInstance() {
  return static_cast<PlayerStateBase&>(*controller_.stateInstance(state()));
}

}  // namespace core::model
