#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HealthBoardFixture.h"

namespace {

using namespace HealthBoardFixtures;
using Kind = Event::AlarmKind;
using Level = Event::AlarmLevel;
using OutputKit::OutputState;

// The edge list of the alarm list, through the real watch: how many alarms the board keeps, the
// more-sentence, and the scope sentence only while an ended stream is among those shown.
TEST_F(HealthBoardTest, ShowsTheFirstThreeAlarmsAndCountsTheRest) {
  struct Case {
    std::string name;
    int failedPictures;
    std::vector<OutputState> destinations;
    HealthState state;
    std::size_t shown;
    int more;
    std::optional<std::string> moreSentence;
    bool scope;
  };
  const OutputState failed = OutputState::failed("Destination failed.");
  const OutputState ended = OutputState::endedByPlatform();
  const std::vector<OutputState> endedFirst{ended, failed, failed, failed};
  const std::vector<OutputState> endedFourth{failed, failed, failed, ended};
  for (const Case& each : std::vector<Case>{
           {"none", 0, {}, HealthState::good, 0, 0, std::nullopt, false},
           {"three", 3, {}, HealthState::fix, 3, 0, std::nullopt, false},
           {"five", 5, {}, HealthState::fix, 3, 2, "and 2 more", false},
           {"ended first", 0, endedFirst, HealthState::fix, 3, 1, "and 1 more", true},
           {"ended fourth", 0, endedFourth, HealthState::fix, 3, 1, "and 1 more", false},
       }) {
    SCOPED_TRACE(each.name);
    board = makeBoard();
    canned = quiet();
    for (int n = 0; n < each.failedPictures; ++n) {
      canned.pictures.push_back(
          picture("cam" + std::to_string(n), InputHealth::failed("Camera unplugged.")));
    }
    if (!each.destinations.empty()) canned.stream = streaming(each.destinations);
    tick();
    const Studio::AlarmBoard& shown = board->board();
    EXPECT_EQ(shown.state, each.state);
    EXPECT_EQ(shown.top.size(), each.shown);
    EXPECT_EQ(shown.more, each.more);
    EXPECT_EQ(shown.moreSentence(), each.moreSentence);
    EXPECT_EQ(shown.scopeSentence(),
              each.scope ? std::optional<std::string>(HealthWatch::HealthWatch::platformEndedScope)
                         : std::nullopt);
    // The alarms shown are the watch's first, in its order.
    const std::vector<Alarm>& all = board->watch().alarms();
    ASSERT_EQ(all.size(), each.shown + static_cast<std::size_t>(each.more));
    EXPECT_EQ(shown.top, std::vector<Alarm>(all.begin(), all.begin() + each.shown));
  }
}

// Each alarm is recorded the first tick it is shown, with the kind its identity and side give
// and its level; an alarm that goes for a tick and comes back is recorded again.
TEST_F(HealthBoardTest, RecordsEachAppearanceOnce) {
  struct Case {
    std::string name;
    Readings readings;
    int ticks;
    Event expected;
  };
  Readings noPicture = quiet();
  noPicture.pictures.push_back(picture("camA", InputHealth::noSignal("No signal.")));
  Readings nextLate = quiet();
  nextLate.pictures.push_back(picture("camB", InputHealth::receiving(), false));
  nextLate.pictures.back().lag = 0.5;
  Readings soundLate = quiet();
  soundLate.sounds.push_back(sound("mic", 1, 0.1f, 0.5));
  Readings unheard = quiet();
  unheard.sounds.push_back(sound("app", 0, 0.1f));
  for (const Case& each : std::vector<Case>{
           {"no picture on Live", noPicture, 1, Event::alarm(Kind::noPicture, Level::fix)},
           {"late picture", nextLate, 6, Event::alarm(Kind::latePicture, Level::look)},
           {"late sound", soundLate, 6, Event::alarm(Kind::lateSound, Level::look)},
           {"unheard sound", unheard, 3, Event::alarm(Kind::unheardSound, Level::look)},
       }) {
    SCOPED_TRACE(each.name);
    board = makeBoard();
    events.clear();
    canned = each.readings;
    tick(each.ticks - 1);
    EXPECT_TRUE(board->board().top.empty());
    tick();
    ASSERT_EQ(board->board().top.size(), 1u);
    EXPECT_EQ(events, std::vector<Event>{each.expected});
    tick(3);
    EXPECT_EQ(events.size(), 1u);
  }

  board = makeBoard();
  events.clear();
  canned = noPicture;
  tick(2);
  canned = quiet();
  tick();
  EXPECT_TRUE(board->board().top.empty());
  canned = noPicture;
  tick();
  EXPECT_EQ(events, std::vector<Event>(2, Event::alarm(Kind::noPicture, Level::fix)));
}

// Leaving a source's sound off takes its unheard alarm off the board at once, and the watch
// keeps it off; the source's other alarms stay, and the state is the rest's.
TEST_F(HealthBoardTest, LeaveOffRemovesOnlyThatSourcesUnheardAlarmAtOnce) {
  canned.sounds = {sound("app", 0, 0.1f, 0.5), sound("organ", 0, 0.1f)};
  tick(6);
  const auto late = AlarmID::late(SourceID("app"), Alarm::Media::sound);
  const auto ids = [&] {
    std::vector<AlarmID> shown;
    for (const Alarm& alarm : board->board().top) shown.push_back(alarm.id());
    return shown;
  };
  ASSERT_EQ(ids(), (std::vector<AlarmID>{AlarmID::unheard(SourceID("app")), late,
                                         AlarmID::unheard(SourceID("organ"))}));
  int told = 0;
  const Platform::Observation observation =
      board->observeBoard([&](const Studio::AlarmBoard&) { ++told; });

  board->act(Proposal::leaveOff(SourceID("app")));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(ids(), (std::vector<AlarmID>{late, AlarmID::unheard(SourceID("organ"))}));
  EXPECT_EQ(board->board().state, HealthState::look);
  tick();
  EXPECT_EQ(ids(), (std::vector<AlarmID>{late, AlarmID::unheard(SourceID("organ"))}));
}

// Calling a switcher's black picture meant takes its black alarm off at once, and the watch
// keeps it off while the service is open; alarms without a proposal stay.
TEST_F(HealthBoardTest, MeantToBeRemovesTheBlackAlarmAtOnce) {
  Readings::Picture switcher = picture("switcher", InputHealth::receiving());
  switcher.isCamera = false;
  switcher.isSwitcher = true;
  switcher.isBlack = true;
  canned.pictures = {switcher};
  canned.stream = streaming({});
  canned.serviceOpen = true;
  canned.notHeard = {SoundKit::NotHeard{SourceID("switcher"), SoundKit::NotHeard::Reason::silent}};
  tick(21);
  ASSERT_EQ(board->board().top.size(), 2u);
  EXPECT_EQ(board->board().top[1].id(), AlarmID::black(SourceID("switcher")));
  int told = 0;
  const Platform::Observation observation =
      board->observeBoard([&](const Studio::AlarmBoard&) { ++told; });

  board->act(Proposal::meantToBe(SourceID("switcher")));
  EXPECT_EQ(told, 1);
  ASSERT_EQ(board->board().top.size(), 1u);
  EXPECT_EQ(board->board().top[0].id(), AlarmID::notHeard(SourceID("switcher")));
  EXPECT_EQ(board->board().state, HealthState::fix);
  tick();
  EXPECT_EQ(board->board().top.size(), 1u);
}

// Every other fix leaves the board as it is until the next tick.
TEST_F(HealthBoardTest, TheOtherFixesGoWhereTheyBelong) {
  live("worship");
  main.runUntilIdle();
  const auto camera = maker->newest(EngineFixtures::camA);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->started);
  ASSERT_FALSE(camera->stopped);
  canned.pictures.push_back(picture("camA", InputHealth::failed("Camera unplugged.")));
  tick();
  const Studio::AlarmBoard before = board->board();
  sent.clear();

  board->act(Proposal::turnOn(SourceID("mic")));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (SceneCore::ProgramOperation{SceneCore::ProgramOperation::LiveSoundCase{
                         SceneCore::SourceSound{SourceID("mic"), true, std::nullopt}}}));
  EXPECT_EQ(said, std::nullopt);
  // Already on: the controller refuses, and the send shows it.
  board->act(Proposal::turnOn(SourceID("mic")));
  EXPECT_EQ(said, "Nothing to change.");

  board->act(Proposal::soundOn(SourceID("app")));
  EXPECT_EQ(soundsSet, (std::vector<std::pair<SourceID, bool>>{{SourceID("app"), true}}));
  board->act(Proposal::isSwitcher(SourceID("camB")));
  EXPECT_EQ(roles, (std::vector<std::pair<SourceID, InputKit::InputRole>>{
                       {SourceID("camB"), InputKit::InputRole::switcher}}));

  board->act(Proposal::reconnect(SourceID("camA")));
  main.runUntilIdle();
  EXPECT_TRUE(camera->stopped);
  EXPECT_TRUE(camera->started);

  // No stream runs: nothing to start again.
  ASSERT_EQ(runner->streamOutput(), nullptr);
  board->act(Proposal::startNewStream("d1"));
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(board->board(), before);
}

TEST_F(HealthBoardTest, MeasuringTheSameSourceAgainTellsNoOne) {
  int told = 0;
  const Platform::Observation observation =
      board->observeMeasuring([&](const std::optional<SourceID>&) { ++told; });
  board->act(Proposal::measureWithClap(SourceID("mic")));
  EXPECT_EQ(board->measuring(), SourceID("mic"));
  board->act(Proposal::measureWithClap(SourceID("mic")));
  EXPECT_EQ(told, 1);
  board->setMeasuring(std::nullopt);
  EXPECT_EQ(told, 2);
}

TEST_F(HealthBoardTest, LoudnessIsEmptyUntilTheFirstTickThenTheWord) {
  EXPECT_EQ(board->loudness(), "");
  struct Case {
    SoundKit::Loudness::Word word;
    std::string said;
  };
  for (const Case& each : std::vector<Case>{{SoundKit::Loudness::Word::tooQuiet, "Too quiet"},
                                            {SoundKit::Loudness::Word::good, "Good"},
                                            {SoundKit::Loudness::Word::tooLoud, "Too loud"}}) {
    canned.loudness = each.word;
    tick();
    EXPECT_EQ(board->loudness(), each.said);
  }
}

// The timer ticks once a second at the main queue's clock, whatever time the readings carry,
// and asks the silence setting afresh at each tick.
TEST_F(HealthBoardTest, StartTicksEverySecondOnTheQueuesClock) {
  canned.sounds.push_back(sound("app", 0, 0.1f));
  double silence = 10;
  board->silenceAfter = [&] { return silence; };
  int read = 0;
  board->readings = [&] {
    ++read;
    return canned;
  };
  board->start();
  main.advance(2);
  EXPECT_EQ(read, 2);
  EXPECT_TRUE(board->board().top.empty());
  EXPECT_EQ(board->watch().silenceAfter, 10);
  silence = 60;
  main.advance(1);
  ASSERT_EQ(board->board().top.size(), 1u);
  EXPECT_EQ(board->board().top[0].id(), AlarmID::unheard(SourceID("app")));
  EXPECT_EQ(board->watch().silenceAfter, 60);

  board->stop();
  main.advance(3);
  EXPECT_EQ(read, 3);
  board->start();
  board.reset();
  main.advance(3);
  EXPECT_EQ(read, 3);
}

}  // namespace
