/*
 * Gives a player its life cycle, with one small class per state. The state machine hands a
 * command, visibility change or player event to the object of its current state, which answers
 * with setState or ignores it through the empty defaults. Most calls to the player sit in
 * enterState, so they follow from the state reached and not from the way there. A plain run goes
 * Idle, Opening, Playing, Done.
 */
#include "viewer/media/PlayerStates.h"

#include "viewer/media/PlayerStateMachine.h"

namespace core::model {
namespace {

using enum PlayerState;

struct PlayerStateIdle : PlayerStateBase {
  using PlayerStateBase::PlayerStateBase;
  void visibilityChanged(bool visible) override {
    if (visible) setState(Opening);
  }
  void play() override { setState(Opening); }
};

// Commands given while the player opens are dropped, not kept for later.
struct PlayerStateOpening : PlayerStateBase {
  using PlayerStateBase::PlayerStateBase;
  void enterState() override { owner_.openPlayer(); }
  void openingFailed() override { setState(Failed); }
  // This state ignores visibility changes, yet the answer is current: the machine stores
  // visibility before it tells the state.
  void openingSucceeded() override { setState(owner_.isVisible() ? Playing : Invisible); }
};

// Only play() leads out of here; coming into view does not try again.
struct PlayerStateFailed : PlayerStateBase {
  using PlayerStateBase::PlayerStateBase;
  void enterState() override { owner_.player()->close(); }
  void play() override { setState(Opening); }
};

struct PlayerStateInvisible : PlayerStateBase {
  using PlayerStateBase::PlayerStateBase;
  void enterState() override { owner_.player()->pause(); }
  void visibilityChanged(bool visible) override {
    if (visible) setState(Playing);
  }
  // Moves on although the player is already paused, so that coming into view no longer resumes it.
  void pause() override { setState(Paused); }
  void stop() override { setState(Done); }
};

// Ignores visibility, so a video paused on request stays paused when it is seen again.
struct PlayerStatePaused : PlayerStateBase {
  using PlayerStateBase::PlayerStateBase;
  void enterState() override { owner_.player()->pause(); }
  void play() override { setState(Playing); }
};

struct PlayerStateDone : PlayerStateBase {
  using PlayerStateBase::PlayerStateBase;
  void enterState() override { owner_.player()->stop(); }
  void play() override {
    // Even a player that cannot seek is asked: this is how it learns to start over.
    owner_.player()->setMediaTime(0);
    // Comes after the seek, since entering Playing starts the player.
    setState(Playing);
  }
};

/// What playing and being stalled have in common.
struct PlayerStatePlayback : PlayerStateBase {
  using PlayerStateBase::PlayerStateBase;
  void visibilityChanged(bool visible) override {
    if (!visible && owner_.pausesWhenInvisible()) setState(Invisible);
  }
  void pause() override { setState(Paused); }
  void stop() override { setState(Done); }
  void playbackEnded() override { setState(Done); }
  void playbackFailed() override { setState(Failed); }
};

struct PlayerStatePlaying : PlayerStatePlayback {
  using PlayerStatePlayback::PlayerStatePlayback;
  void enterState() override { owner_.player()->play(); }
  void playbackStalled() override { setState(Prefetcing); }
};

// Sends the player nothing on entry. When data is back, entering Playing calls play() on it again.
struct PlayerStatePrefetcing : PlayerStatePlayback {
  using PlayerStatePlayback::PlayerStatePlayback;
  void playbackResumed() override { setState(Playing); }
};

}  // namespace

std::unique_ptr<PlayerStateBase> constructPlayerStateInstance(PlayerState state,
                                                              PlayerStateMachine& owner) {
  switch (state) {
    case Idle:
      return std::make_unique<PlayerStateIdle>(owner);
    case Opening:
      return std::make_unique<PlayerStateOpening>(owner);
    case Failed:
      return std::make_unique<PlayerStateFailed>(owner);
    case Invisible:
      return std::make_unique<PlayerStateInvisible>(owner);
    case Paused:
      return std::make_unique<PlayerStatePaused>(owner);
    case Done:
      return std::make_unique<PlayerStateDone>(owner);
    case Playing:
      return std::make_unique<PlayerStatePlaying>(owner);
    case Prefetcing:
      return std::make_unique<PlayerStatePrefetcing>(owner);
  }
  // Reached only by a value outside the enumerators, such as a cast number, as each case returns.
  throwLoggedRuntimeError("core::VideoTextureBase::constructPlayerStateInstance(): illegal state");
}

}  // namespace core::model
