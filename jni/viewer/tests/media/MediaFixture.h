/*
 * Gives media tests a player that writes down the calls it gets, a video of fixed size, and a
 * feeder that turns a string of letters into inputs. A test feeds letters to the playable and its
 * player, then compares what take returns with the calls it expects.
 */
#pragma once

#include <string>
#include <utility>

#include "viewer/media/VideoTextureBase.h"

namespace core::model {

struct RecordingPlayer : PlayerBase {
  void open() override {
    calls += "open ";
    // Reports from inside open, so the observer hears of success before open has returned.
    if (opensAtOnce) report(&PlayerObserver::openingSucceeded);
  }
  void close() override { calls += "close "; }
  void play() override { calls += "play "; }
  void pause() override { calls += "pause "; }
  void stop() override { calls += "stop "; }
  std::int64_t currentMediaTime() const override { return 7; }
  bool canSetMediaTime() const override { return false; }
  // The time is part of the entry: a seek to 7 is recorded as "seek7 ", with the space that ends
  // each entry.
  void setMediaTime(std::uint64_t time) override { calls += "seek" + std::to_string(time) + " "; }

  // Empties the record as it returns it, so the next check sees just the calls made since.
  std::string take() { return std::exchange(calls, {}); }

  std::string calls;
  bool opensAtOnce = false;
};

struct WideVideo : VideoTextureBase {
  using VideoTextureBase::VideoTextureBase;
  int width() const override { return 4; }
  int height() const override { return 1; }
  float aspectRatio() const override { return 4; }
};

/// One letter for each input:
///
///     V seen     v hidden          P play     p pause     s stop
///     O opened   o failed to open  w stalled  r resumed   e ended   f failed
template <typename Playable>
void feed(Playable& playable, PlayerBase& player, std::string_view inputs) {
  // Inputs are delivered in order, one at a time, and a letter that matches none of the tests is
  // skipped.
  for (const char input : inputs) {
    if (input == 'V' || input == 'v') playable.visibilityChanged(input == 'V');
    if (input == 'P') playable.play();
    if (input == 'p') playable.pause();
    // Lets feed compile for a playable that has no stop method; an s does nothing there.
    if constexpr (requires { playable.stop(); }) {
      if (input == 's') playable.stop();
    }
    if (input == 'O') player.report(&PlayerObserver::openingSucceeded);
    if (input == 'o') player.report(&PlayerObserver::openingFailed);
    if (input == 'w') player.report(&PlayerObserver::playbackStalled);
    if (input == 'r') player.report(&PlayerObserver::playbackResumed);
    if (input == 'e') player.report(&PlayerObserver::playbackEnded);
    if (input == 'f') player.report(&PlayerObserver::playbackFailed);
  }
}

}  // namespace core::model
