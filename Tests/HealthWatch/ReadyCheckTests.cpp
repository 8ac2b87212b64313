/*
 * Checks the lines shown before a service: a state and a sentence for each destination, sound,
 * switcher picture and recording disk. Each check is a function of the reading handed to it, so
 * the tests are tables that compare state and wording together. The cases are chosen so that two
 * facts pull in different directions, which shows the one that is judged first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "HealthWatch/Ready/ReadyCheck.h"

namespace {

using HealthWatch::HealthState;
using HealthWatch::PictureReading;
using HealthWatch::ReadyCheck;
using HealthWatch::SoundReading;
using StreamBase::InputHealth;
using StreamBase::SourceID;

const SourceID pulpit("5E0C2D3A-0000-4000-8000-00000000000A");
const SourceID switcher("5E0C2D3A-0000-4000-8000-00000000000B");

// Varies just the three facts that the check might weigh. The meter is among them to show that its
// level does not decide the result.
SoundReading sound(bool connected, bool heardSpeech, float meter) {
  return SoundReading(pulpit, "Pulpit mic", true, 1, connected, true, heardSpeech, false, 0.3,
                      meter, true);
}

// Ready alone is good. A destination that is live already, or has not been tested, asks for a
// look, since neither says that the address or key is wrong; the other answers ask for a fix. An
// answer that brings its own detail has it worked into the sentence, with the closing full stop
// added.
TEST(ReadyCheck, ADestinationIsGoodOnlyWhenItsTestFoundItReady) {
  using OutputKit::ProbeResult;
  struct Case {
    std::optional<ProbeResult> probe;
    HealthState state;
  };
  for (const Case& each : std::vector<Case>{
           {ProbeResult::ready, HealthState::good},
           {ProbeResult::live, HealthState::look},
           {ProbeResult::noKey, HealthState::fix},
           {ProbeResult::badAddress, HealthState::fix},
           {ProbeResult::unreachable, HealthState::fix},
           {ProbeResult::serverRefused, HealthState::fix},
           {ProbeResult::keyRefused, HealthState::fix},
           {ProbeResult::noAnswer, HealthState::fix},
       }) {
    // Each case in the table has an answer, so it may be dereferenced; the absent one is tried on
    // its own below.
    EXPECT_EQ(ReadyCheck::destination("Church channel", each.probe),
              ReadyCheck(each.state, OutputKit::sentence(*each.probe, "Church channel")));
  }
  // The loop takes its expected words from the same OutputKit function and so would accept a
  // change in them. These two sentences are written out to hold the wording itself.
  EXPECT_EQ(ReadyCheck::destination("Church channel", ProbeResult::ready).sentence(),
            "Church channel is ready: it took the address and the stream key.");
  EXPECT_EQ(ReadyCheck::destination("Church channel", ProbeResult::live).sentence(),
            "Church channel is live now. Test the connection after the stream has ended.");
  EXPECT_EQ(
      ReadyCheck::destination("Church channel", std::nullopt),
      ReadyCheck(HealthState::look, "Church channel has not been tested. Press Test connect."));
  // A refused certificate is no server that could not be reached: the check says what it is.
  EXPECT_EQ(ReadyCheck::destination(
                "Church channel",
                OutputKit::ProbeAnswer(ProbeResult::unreachable,
                                       "The server's certificate was not accepted: it is "
                                       "self-signed")),
            ReadyCheck(HealthState::fix,
                       "Could not connect safely to Church channel. The server's certificate was "
                       "not accepted: it is self-signed."));
}

// A lost connection wins over speech heard earlier and over a meter at 0.5. Once connected,
// remembered speech is enough even in silence, while a loud meter of 0.9 without speech is not:
// noise does not prove that the microphone works for a voice.
TEST(ReadyCheck, ASoundIsJudgedByItsConnectionFirstAndThenBySpeech) {
  struct Case {
    SoundReading sound;
    ReadyCheck line;
  };
  for (const Case& each : std::vector<Case>{
           {sound(false, true, 0.5f),
            {HealthState::fix,
             "Pulpit mic is not connected. Check its cable and that it is switched on."}},
           {sound(true, true, 0), {HealthState::good, "Pulpit mic has heard speech."}},
           {sound(true, false, 0.9f),
            {HealthState::look, "Say a few words into Pulpit mic to check it."}},
           {sound(true, false, 0),
            {HealthState::look, "Say a few words into Pulpit mic to check it."}},
       }) {
    EXPECT_EQ(ReadyCheck::heard(each.sound), each.line) << each.line.sentence();
  }
}

// Health is judged before blackness. Whatever is not receiving gives the one sentence about a
// missing picture, in place of the health's own words, and its black flag is ignored, as the
// failed card marked black shows. While receiving, an absent black test counts as showing, so only
// a definite true asks for a look.
TEST(ReadyCheck, TheSwitcherPictureMustComeInAndNotBeBlack) {
  const std::string missing =
      "Switcher picture: not coming in. Check its cable and that it is switched on.";
  struct Case {
    InputHealth health;
    std::optional<bool> isBlack;
    ReadyCheck line;
  };
  for (const Case& each : std::vector<Case>{
           {InputHealth::starting(), false, {HealthState::fix, missing}},
           {InputHealth::noSignal("The switcher sends nothing."),
            false,
            {HealthState::fix, missing}},
           {InputHealth::failed("The capture card broke down."), true, {HealthState::fix, missing}},
           {InputHealth::needsPermission(StreamBase::Permission::camera),
            std::nullopt,
            {HealthState::fix, missing}},
           {InputHealth::receiving(),
            true,
            {HealthState::look, "Switcher picture: black. Check Fade to Black on the switcher."}},
           {InputHealth::receiving(), false, {HealthState::good, "Switcher picture: showing."}},
           {InputHealth::receiving(),
            std::nullopt,
            {HealthState::good, "Switcher picture: showing."}},
       }) {
    const PictureReading picture(switcher, "Switcher", PictureReading::Place::live, each.health,
                                 false, 42, 0.05, true, each.isBlack);
    EXPECT_EQ(ReadyCheck::switcherPicture(picture), each.line) << each.line.sentence();
  }
}

// Room is in seconds: below 60 is fix, below 900 is look, and the limits themselves belong to the
// better state. Minutes are rounded down, so 899 / 60 gives 14 and 59.9 gives 0, and a negative
// room is worded as 0. Whole hours leave the minutes out: 7200 is 2 hours, 5400 is 1 hour 30
// minutes.
TEST(ReadyCheck, TheDiskLineWordsTheRoomAndItsStateHasStrictThresholds) {
  const std::string cannotBeRead =
      "The recording disk cannot be read. Plug it in or choose another folder.";
  struct Case {
    std::optional<double> room;
    ReadyCheck line;
  };
  // NaN is neither below 60 nor below 900, and infinity is above both, so by the limits alone they
  // would pass as good. They have to be treated as an unreadable disk before the limits are tried,
  // just like an absent room.
  for (const Case& each : std::vector<Case>{
           {59.9,
            {HealthState::fix,
             "Room for 0 minutes of recording. Free some space or choose another folder."}},
           {60,
            {HealthState::look,
             "Room for 1 minute of recording. Free some space before the service."}},
           {899,
            {HealthState::look,
             "Room for 14 minutes of recording. Free some space before the service."}},
           {900, {HealthState::good, "Room for 15 minutes of recording."}},
           {5400, {HealthState::good, "Room for 1 hour 30 minutes of recording."}},
           {7200, {HealthState::good, "Room for 2 hours of recording."}},
           {-30,
            {HealthState::fix,
             "Room for 0 minutes of recording. Free some space or choose another folder."}},
           {std::nullopt, {HealthState::fix, cannotBeRead}},
           {std::nan(""), {HealthState::fix, cannotBeRead}},
           {std::numeric_limits<double>::infinity(), {HealthState::fix, cannotBeRead}},
           {-std::numeric_limits<double>::infinity(), {HealthState::fix, cannotBeRead}},
       }) {
    // The failure message names the room, because several cases share one sentence and the line
    // alone would not tell which of them failed.
    EXPECT_EQ(ReadyCheck::disk(each.room), each.line)
        << (each.room ? std::to_string(*each.room) : "absent");
  }
}

}  // namespace
