/*
 * Drives a video through its player states with strings of one-letter inputs, then checks the
 * state, the calls that reached the recording player and the number of reported changes. A table
 * lists the transitions, and whatever it leaves out must change nothing. The remaining tests cover
 * playing on while hidden, a missing player, and which owner may clear the callback.
 */
#include <gmock/gmock.h>

#include <map>

#include "MediaFixture.h"

namespace core::model {
namespace {

using enum PlayerState;

struct Transition {
  PlayerState next;
  std::string calls;
};

struct Row {
  std::string wayThere;
  PlayerState state;
  /// All other input is ignored.
  std::map<char, Transition> transitions;
};

// Invisible is held back by hiding alone: "PO" asks to play while out of view, so the opened
// player is paused until 'V'. A video the user paused stays Paused when hidden, so 'V' does not
// resume it; only 'P' does.
std::vector<Row> transitionTable() {
  const Transition open{Opening, "open "}, play{Playing, "play "}, pause{Paused, "pause "};
  const Transition hide{Invisible, "pause "}, stop{Done, "stop "}, fail{Failed, "close "};
  const Transition stall{Prefetcing, ""};
  return {
      {"", Idle, {{'V', open}, {'P', open}}},
      {"V", Opening, {{'O', play}, {'o', fail}}},
      {"P", Opening, {{'O', hide}, {'o', fail}}},
      {"Po", Failed, {{'P', open}}},
      {"PO", Invisible, {{'V', play}, {'p', pause}, {'s', stop}}},
      {"VOp", Paused, {{'P', play}}},
      {"VOpv", Paused, {{'P', play}}},
      {"VOev", Done, {{'P', {Playing, "seek0 play "}}}},
      {"VO",
       Playing,
       {{'v', hide}, {'p', pause}, {'s', stop}, {'e', stop}, {'f', fail}, {'w', stall}}},
      {"VOw",
       Prefetcing,
       {{'v', hide}, {'p', pause}, {'s', stop}, {'e', stop}, {'f', fail}, {'r', play}}},
  };
}

TEST(PlayerStates, EveryInputInEveryState) {
  for (const Row& row : transitionTable()) {
    for (const char input : std::string_view("VvPpsOowref")) {
      SCOPED_TRACE(row.wayThere + " then " + input);
      const auto player = std::make_shared<RecordingPlayer>();
      const auto video = std::make_shared<WideVideo>(player, true);
      feed(*video, *player, row.wayThere);
      ASSERT_EQ(video->state(), row.state);
      // Drops the calls made on the way there: "VO" leaves "open play ", which would otherwise
      // stand before the "pause " of a following 'v'.
      player->take();
      int changes = 0;
      video->setStateChanged(this, [&](PlayerState, PlayerState) { ++changes; });

      feed(*video, *player, {&input, 1});
      const bool acts = row.transitions.contains(input);
      const Transition expected = acts ? row.transitions.at(input) : Transition{row.state, ""};
      EXPECT_EQ(video->state(), expected.next);
      EXPECT_EQ(player->take(), expected.calls);
      EXPECT_EQ(changes, acts ? 1 : 0);
    }
  }
}

TEST(PlayerStates, AVideoMayPlayOnWhileHidden) {
  const auto player = std::make_shared<RecordingPlayer>();
  // With false, 'v' brings no pause, so the second 'V' has nothing to resume.
  feed(*std::make_shared<WideVideo>(player, false), *player, "VOvV");
  player->report(&PlayerObserver::playbackEnded);  // The video has died.
  // A video that still listened would have answered the end with "stop ".
  EXPECT_EQ(player->take(), "open play ");
}

TEST(PlayerStates, AVideoWithoutAPlayerIsInert) {
  RecordingPlayer unrelated;
  const auto video = std::make_shared<WideVideo>(nullptr, true);
  feed(*video, unrelated, "VPps");
  video->setMediaTime(5);
  EXPECT_EQ(video->state(), Idle);
  EXPECT_EQ(video->currentMediaTime(), -1);
  EXPECT_FALSE(video->canSetMediaTime());
}

TEST(PlayerStates, AnOwnerClearsOnlyItsOwnCallback) {
  const auto player = std::make_shared<RecordingPlayer>();
  const auto video = std::make_shared<WideVideo>(player, true);
  int first = 0, second = 0;
  video->setStateChanged(&first, [&](PlayerState, PlayerState) { ++first; });
  video->setStateChanged(&second, [&](PlayerState, PlayerState) { ++second; });
  // The second owner has already replaced the first, so this must leave its callback in place: 'V'
  // counts once for the second, and 'O' comes after the second has cleared its own.
  video->clearStateChanged(&first);
  feed(*video, *player, "V");
  video->clearStateChanged(&second);
  feed(*video, *player, "O");
  EXPECT_EQ(std::pair(first, second), std::pair(0, 1));
}

}  // namespace
}  // namespace core::model
