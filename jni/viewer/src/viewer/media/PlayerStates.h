#pragma once

#include <cstdint>
#include <memory>

#include "ostrium/util/StateController.h"

namespace core::model {

class PlayerStateMachine;

enum class PlayerState : std::int32_t {
  /// Nothing is opened.
  Idle,
  /// The player was told to open, and has not answered.
  Opening,
  /// Opening or playback failed, and the player was closed.
  Failed,
  /// Paused until it is seen.
  Invisible,
  /// Paused on request.
  Paused,
  /// Stopped, or played to the end.
  Done,
  Playing,
  /// Playing, but stalled while the player fetches data.
  Prefetcing,
};

/// What one state does with each command and event. By default it ignores them.
class PlayerStateBase : public zembrit::util::StateController<PlayerState>::StateBase {
 public:
  explicit PlayerStateBase(PlayerStateMachine& owner) : owner_(owner) {}

  virtual void visibilityChanged(bool) {}
  virtual void play() {}
  virtual void pause() {}
  virtual void stop() {}
  virtual void openingFailed() {}
  virtual void openingSucceeded() {}
  virtual void playbackFailed() {}
  virtual void playbackStalled() {}
  virtual void playbackResumed() {}
  virtual void playbackEnded() {}

 protected:
  PlayerStateMachine& owner_;
};

/// Throws for a number that is no state.
std::unique_ptr<PlayerStateBase> constructPlayerStateInstance(PlayerState state,
                                                              PlayerStateMachine& owner);

}  // namespace core::model
