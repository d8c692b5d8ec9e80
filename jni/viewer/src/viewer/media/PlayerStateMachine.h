#pragma once

#include <memory>

#include "ostrium/thread/Strand.h"
#include "viewer/media/PlayerBase.h"
#include "viewer/media/PlayerStates.h"

namespace core::model {

/// Turns commands, visibility and a player's events into commands to that player. Video and audio
/// share it. Without a player it stays Idle.
///
/// Input comes from any thread, and is handled on a Strand. A mutex would deadlock: the render
/// thread would hold it and wait for a lock of the app's player, while the player's thread holds
/// that lock and reports an event. The price is that input which meets another thread's transition
/// takes effect only after its own call has returned.
class PlayerStateMachine : public PlayerObserver {
 public:
  using PlayerState = model::PlayerState;

  PlayerState state() const { return controller_.state(); }

  /// Gives a command or an event to the current state.
  void dispatch(void (PlayerStateBase::*handler)());
  void dispatchVisibility(bool visible);

  void openingFailed() override { dispatch(&PlayerStateBase::openingFailed); }
  void openingSucceeded() override { dispatch(&PlayerStateBase::openingSucceeded); }
  void playbackStalled() override { dispatch(&PlayerStateBase::playbackStalled); }
  void playbackResumed() override { dispatch(&PlayerStateBase::playbackResumed); }
  void playbackEnded() override { dispatch(&PlayerStateBase::playbackEnded); }
  void playbackFailed() override { dispatch(&PlayerStateBase::playbackFailed); }

  const std::shared_ptr<PlayerBase>& player() const { return player_; }
  bool pausesWhenInvisible() const { return pauseWhenInvisible_; }

  // For the states, on the strand.
  bool isVisible() const { return visible_; }
  virtual void openPlayer() { player_->open(); }

 protected:
  PlayerStateMachine(std::shared_ptr<PlayerBase> player, bool pauseWhenInvisible);

  // These two run on the strand.
  virtual void handleVisibility(PlayerStateBase& current, bool visible) = 0;
  virtual void handleStateChange(PlayerState oldState, PlayerState newState) = 0;

 private:
  PlayerStateBase& currentInstance();

  const std::shared_ptr<PlayerBase> player_;
  const bool pauseWhenInvisible_;
  zembrit::thread::Strand strand_;
  bool visible_ = false;
  zembrit::util::StateController<PlayerState> controller_;
};

}  // namespace core::model
