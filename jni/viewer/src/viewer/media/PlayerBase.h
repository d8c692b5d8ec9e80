#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "ostrium/thread/Locked.h"

namespace core::model {

/// Anything that can be played. Media times are in the unit of the app's player.
class AbstractPlaybackControl {
 public:
  virtual ~AbstractPlaybackControl() = default;

  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  /// kNoMediaTime when there is no player to ask.
  virtual std::int64_t currentMediaTime() const = 0;
  virtual bool canSetMediaTime() const = 0;
  virtual void setMediaTime(std::uint64_t time) = 0;

  static constexpr std::int64_t kNoMediaTime = -1;
};

/// What a player reports: on any thread, and also from inside a command.
class PlayerObserver {
 public:
  virtual ~PlayerObserver() = default;

  virtual void openingFailed() {}
  virtual void openingSucceeded() {}
  virtual void playbackStalled() {}
  virtual void playbackResumed() {}
  virtual void playbackEnded() {}
  virtual void playbackFailed() {}
};

/// A media player with one observer, which it holds weakly.
class PlayerBase : public AbstractPlaybackControl {
 public:
  virtual void open() = 0;
  virtual void close() = 0;

  void setObserver(std::weak_ptr<PlayerObserver> observer) { observer_.set(std::move(observer)); }

  /// Does nothing when another observer has taken this one's place.
  void clearObserver(const std::weak_ptr<PlayerObserver>& own) {
    observer_.with([&](std::weak_ptr<PlayerObserver>& current) {
      if (!current.owner_before(own) && !own.owner_before(current)) current.reset();
    });
  }

  /// Hands an event to the observer, if there is one, and keeps it alive meanwhile.
  void report(void (PlayerObserver::*event)()) const {
    if (const auto observer = observer_.get().lock()) (*observer.*event)();
  }

  /// Only stored: it is for the app's player to start over.
  void setLooping(bool looping) { looping_ = looping; }
  bool isLooping() const { return looping_; }

 private:
  zembrit::thread::Locked<std::weak_ptr<PlayerObserver>> observer_;
  std::atomic<bool> looping_{false};
};

}  // namespace core::model
