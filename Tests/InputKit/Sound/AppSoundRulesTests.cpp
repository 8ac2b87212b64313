/*
 * Feeds timelines of observations to the watch that judges an application's sound, and checks the
 * state after each one. The watch remembers when playing began and when sound last came, so a
 * row's result depends on the rows before it. A separate table checks which process names belong
 * to an application.
 */
#include "InputKit/Adapters/AppSound/AppSoundRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using InputKit::AppSoundRules::State;
using InputKit::AppSoundRules::Watch;

// One observation of a timeline and the state it gives.
struct Look {
  // Times are in seconds and have to rise within a timeline.
  double now;
  bool running;
  bool playing;
  float peak;
  bool allowed;
  State expected;
};

// One watch lives through the whole timeline. The state it returns from an update must also be the
// one it reports afterwards.
void follow(const std::vector<Look>& timeline, const std::string& name) {
  Watch watch;
  for (const Look& look : timeline) {
    EXPECT_EQ(watch.update(look.running, look.playing, look.peak, look.allowed, look.now),
              look.expected)
        << name << " at " << look.now;
    EXPECT_EQ(watch.state(), look.expected);
  }
}

TEST(AppSoundWatch, ConcludesARefusalOnlyAfterTenSecondsOfPlayingSilence) {
  follow(
      {
          {0, true, true, 0, false, State::waiting},
          {9, true, true, 0, false, State::waiting},
          {10, true, true, 0, false, State::permissionDenied},
          {11, true, true, 1, false, State::sending},  // the first sound ends it
      },
      "never allowed");
  // With permission known to be given, silence is never read as a refusal, even after a minute.
  follow(
      {
          {0, true, true, 0, true, State::waiting},
          {10, true, true, 0, true, State::waiting},
          {60, true, true, 0, true, State::waiting},
      },
      "allowed");
}

// The sound at 8 holds "sending" for less than one second. At 12, playing has lasted twelve
// seconds and the silence four, and the refusal is concluded. After the pause ten seconds of
// playing are needed again, from 14 to 24.
TEST(AppSoundWatch, CountsTheRefusalFromTheLastSoundAndAPauseStartsThePlayingAnew) {
  follow(
      {
          {0, true, true, 0, false, State::waiting},
          {8, true, true, 1, false, State::sending},
          {8.5, true, true, 0, false, State::sending},  // held for a second
          {9, true, true, 0, false, State::waiting},
          {11, true, true, 0, false, State::waiting},  // 3 s after the sound
          {12, true, true, 0, false, State::permissionDenied},
          {13, true, false, 0, false, State::silent},  // paused
          {14, true, true, 0, false, State::waiting},  // playing anew from 14
          {23, true, true, 0, false, State::waiting},
          {24, true, true, 0, false, State::permissionDenied},
          {25, false, false, 0, false, State::notRunning},
          {26, true, true, 0, false, State::waiting},  // nothing kept from before
      },
      "interrupted");
}

// The sound at 1 still counts at 1.9 but not at 2. In the last row an application that is not
// running outranks both playing and a full peak.
TEST(AppSoundWatch, IsSilentWhenNothingPlaysAndSendingWhileSoundCame) {
  follow(
      {
          {0, true, false, 0, false, State::silent},
          {1, true, false, 0.5f, false, State::sending},
          {1.9, true, false, 0, false, State::sending},
          {2, true, false, 0, false, State::silent},
          {3, false, true, 1, false, State::notRunning},
      },
      "quiet");
  EXPECT_EQ(Watch(), Watch());
  Watch moved;
  // A single update must make the watch unequal to a new one, so equality covers what it
  // remembers.
  moved.update(true, true, 0, true, 1);
  EXPECT_NE(moved, Watch());
}

TEST(AppSoundBelongs, KeepsTheApplicationAndItsHelpersButNotLookalikes) {
  struct Row {
    std::string process;
    std::string app;
    bool belongs;
  };
  // A helper's name is the application's name followed by a dot. "PlayerX" shares the beginning
  // but lacks the dot, while a bare trailing dot is enough. An empty name on either side never
  // belongs, not even to another empty one.
  const std::vector<Row> rows{
      {"org.example.Player", "org.example.Player", true},
      {"org.example.Player.helper", "org.example.Player", true},
      {"org.example.Player.helper.GPU", "org.example.Player", true},
      {"org.example.PlayerX", "org.example.Player", false},
      {"org.example", "org.example.Player", false},
      {"org.example.Player.", "org.example.Player", true},
      {"", "org.example.Player", false},
      {"org.example.Player", "", false},
      {"", "", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(InputKit::AppSoundRules::belongs(row.process, row.app), row.belongs)
        << row.process << " of " << row.app;
  }
}

}  // namespace
