#pragma once

#include <functional>
#include <memory>

#include "core/model/TextureBase.h"
#include "ostrium/thread/Locked.h"
#include "viewer/media/PlayerStateMachine.h"

namespace core::model {

/// The part of a video texture that needs no GL: it opens its player when it is first seen or told
/// to play. It must be owned by a std::shared_ptr. Any thread may call it.
class VideoTextureBase : public TextureBase,
                         public std::enable_shared_from_this<VideoTextureBase>,
                         public AbstractPlaybackControl,
                         public PlayerStateMachine {
 public:
  using StateChanged = std::function<void(PlayerState oldState, PlayerState newState)>;

  /// Without a player it never plays.
  VideoTextureBase(std::shared_ptr<PlayerBase> player, bool pauseWhenInvisible)
      : PlayerStateMachine(std::move(player), pauseWhenInvisible) {}

  /// Width over height, both of one moment. Positive and finite.
  virtual float aspectRatio() const = 0;

  void play() override { dispatch(&PlayerStateBase::play); }
  void pause() override { dispatch(&PlayerStateBase::pause); }
  void stop() override { dispatch(&PlayerStateBase::stop); }
  std::int64_t currentMediaTime() const override;
  bool canSetMediaTime() const override;
  void setMediaTime(std::uint64_t time) override;

  virtual void visibilityChanged(bool visible);
  /// Lets go of what the texture has in GL, as a renderable that shows it is reset.
  virtual void reset() {}

  /// Replaces the one callback. It runs on the thread of the change, and may still be running when
  /// it has been replaced or cleared. `owner` only identifies it.
  void setStateChanged(const void* owner, StateChanged callback);
  /// Does nothing when another owner's callback has taken this one's place.
  void clearStateChanged(const void* owner);

 private:
  struct Listener {
    const void* owner = nullptr;
    StateChanged callback;
  };

  void openPlayer() override;
  void handleVisibility(PlayerStateBase& current, bool visible) override;
  void handleStateChange(PlayerState oldState, PlayerState newState) override;

  zembrit::thread::Locked<Listener> stateChanged_;
};

}  // namespace core::model
