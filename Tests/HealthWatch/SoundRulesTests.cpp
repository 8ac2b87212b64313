/*
 * Plays scripted sound readings to a HealthWatch and compares the alarms it holds after each
 * update. A scenario starts from onAir readings, and each step changes them in place before the
 * update, so a change lasts into the later steps. Each call of run makes its own watch, so hold
 * times build up within a scenario and start from nothing in the next. Step times are in seconds,
 * and pairs such as 1.9 and 2 pin a limit from both sides.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "HealthWatch/Watch/HealthWatch.h"
#include "WatchScenario.h"

namespace {

using HealthWatch::Alarm;
using HealthWatch::AlarmID;
using HealthWatch::AlarmLevel;
using HealthWatch::Proposal;
using HealthWatch::Readings;
using SoundKit::NotHeard;
using StreamBase::SourceID;
using Watch = HealthWatch::HealthWatch;
using WatchScenario::recording;
using WatchScenario::run;
using WatchScenario::Step;
using WatchScenario::unchanged;
using Word = SoundKit::Loudness::Word;

const SourceID micID("MIC");
const SourceID organID("ORGAN");

// A connected source with a live gain, its meter and whether it is seen on Live.
Readings::Sound sound(SourceID id, std::string name, float liveGain, float meter = 0,
                      bool seenOnLive = false) {
  // The source starts out not marked as must be heard, with no signal and no rate mismatch. Tests
  // that need these set the fields on the result.
  return Readings::Sound(std::move(id), std::move(name), false, liveGain, true, false, false, false,
                         0, meter, seenOnLive);
}

Alarm look(AlarmID id, std::string sentence, std::optional<Proposal> proposal = std::nullopt,
           std::optional<Proposal> dismissal = std::nullopt) {
  return Alarm(std::move(id), AlarmLevel::look, std::move(sentence), std::move(proposal),
               std::move(dismissal));
}

Alarm fix(AlarmID id, std::string sentence) {
  return Alarm(std::move(id), AlarmLevel::fix, std::move(sentence), std::nullopt, std::nullopt);
}

// The recording recorder is what puts the readings on air; the off-air scenario below resets it.
Readings onAir(std::vector<Readings::Sound> sounds) {
  Readings readings;
  readings.recorder = recording();
  readings.sounds = std::move(sounds);
  return readings;
}

const Alarm unheard =
    look(AlarmID::unheard(micID), "Pulpit is playing sound, but viewers can't hear it.",
         Proposal::soundOn(micID), Proposal::leaveOff(micID));
// Unlike unheard, this alarm carries no dismissal, so the two differ in more than their sentence.
const Alarm offWhileSpeaking =
    look(AlarmID::offWhileSpeaking(micID),
         "Pulpit is off on Live, and there is sound in it. Turn it on if viewers should hear it.",
         Proposal::turnOn(micID));

TEST(HealthWatchSound, SourcesViewersMustHearButCannot) {
  Readings readings = onAir({sound(micID, "Pulpit", 1)});
  readings.sounds[0].hasRateMismatch = true;
  // GONE has no entry in the sounds, so its sentence can't use a name. The alarms are expected in
  // the order of this list.
  readings.notHeard = {NotHeard{SourceID("GONE"), NotHeard::Reason::missing},
                       NotHeard{micID, NotHeard::Reason::silent}};
  // The mismatch is left out while the source is not heard.
  const std::vector<Alarm> notHeard = {
      fix(AlarmID::notHeard(SourceID("GONE")),
          "A source marked Must be heard is not connected. Check its cable and that it is "
          "switched on."),
      fix(AlarmID::notHeard(micID),
          "Pulpit has no sound. Check its cable and that it is switched on.")};
  // Clearing notHeard at 6 brings up the rate alarm in that same update, with no further wait.
  run("not heard, one outside the sounds, one with a rate mismatch", readings,
      {{0, unchanged, notHeard},
       {5, unchanged, notHeard},
       {6,
        [](Readings& r, Watch&) { r.notHeard.clear(); },
        {look(AlarmID::rateChanged(micID),
              "Pulpit stopped sending sound after its settings changed. Unplug it and plug it "
              "back in.")}}});
}

TEST(HealthWatchSound, AnOffSourceWithSoundIsRaisedOnceAndByItsStrongerRule) {
  // Gain 0 makes the source off, and a meter of 0.01 is enough to count as sound.
  Readings::Sound mic = sound(micID, "Pulpit", 0, 0.01f, true);
  mic.mustBeHeard = true;
  mic.hasSignal = true;
  // Sound from 0 gives unheard at 2 and the stronger alarm at 5, which takes its place instead of
  // joining it. Raising the gain at 6 doesn't clear it at once: it stays for ten more seconds,
  // still there at 15.9 and gone at 16.
  run("off while speaking after 5 s replaces unheard after 2 s", onAir({mic}),
      {{0, unchanged, {}},
       {1.9, unchanged, {}},
       {2, unchanged, {unheard}},
       {4.9, unchanged, {unheard}},
       {5, unchanged, {offWhileSpeaking}},
       {6, [](Readings& r, Watch&) { r.sounds[0].liveGain = 0.5f; }, {offWhileSpeaking}},
       {15.9, unchanged, {offWhileSpeaking}},
       {16, unchanged, {}}});
  run("nothing during a music break", onAir({mic}),
      {{0, [](Readings& r, Watch&) { r.musicBreak = true; }, {}}, {10, unchanged, {}}});
  // With no recorder, ten seconds of sound still give unheard, although the same source on air
  // would have moved on to offWhileSpeaking at 5.
  Readings offAir = onAir({mic});
  offAir.recorder.reset();
  run("off air only unheard", offAir, {{0, unchanged, {}}, {10, unchanged, {unheard}}});
}

TEST(HealthWatchSound, LeavingOffLastsUntilThirtySecondsOfQuiet) {
  auto meter = [](float level) {
    return [level](Readings& r, Watch&) { r.sounds[0].meter = level; };
  };
  // Sound still playing at 20 renews the choice, so the quiet is counted from 20 and not from 21,
  // when the meter fell. Sound back at 51 then needs its full two seconds, which gives the alarm
  // at 53.
  run("left off, renewed while playing, expiring after quiet",
      onAir({sound(micID, "Pulpit", 0, 0.01f, true)}),
      {{0, unchanged, {}},
       {2, unchanged, {unheard}},
       {3, [](Readings&, Watch& w) { w.leaveOff(micID); }, {}},
       {20, unchanged, {}},
       {21, meter(0.001f), {}},
       {49.9, unchanged, {}},
       // Quiet for 30 s since the choice was last renewed at 20: the choice expires, and the
       // hold starts afresh.
       {50, unchanged, {}},
       {51, meter(0.01f), {}},
       {53, unchanged, {unheard}}});
  // Ten seconds is longer than both holds, so a missing alarm here comes from the gain and not
  // from too short a wait.
  run("a live gain of 0.01 is neither off nor unheard",
      onAir({sound(micID, "Pulpit", 0.01f, 0.01f, true)}),
      {{0, unchanged, {}}, {10, unchanged, {}}});
}

// The verb argument carries the cable clause too, since both change between one name and several.
std::string silence(const std::string& names, const std::string& verb) {
  return "Viewers have heard nothing for 20 seconds. Check that " + names + " " + verb + ".";
}

TEST(HealthWatchLoudness, SilenceNamesWhatViewersShouldBeHearing) {
  struct Case {
    std::string name;
    std::vector<Readings::Sound> sounds;
    std::string sentence;
  };
  // The organ at gain 0 is left out of the sentence, while at 0.5 it is named after the pulpit.
  const std::vector<Case> cases = {
      {"one",
       {sound(micID, "Pulpit", 1), sound(organID, "Organ", 0)},
       silence("Pulpit", "is switched on and its cable is in")},
      {"two",
       {sound(micID, "Pulpit", 1), sound(organID, "Organ", 0.5f)},
       silence("Pulpit and Organ", "are switched on and their cables are in")},
  };
  for (const Case& each : cases) {
    Readings readings = onAir(each.sounds);
    // A program level of 0.001 counts as silence; 0.01 ends it in the same update, without a hold.
    readings.programLevel = 0.001f;
    run(each.name, readings,
        {{0, unchanged, {}},
         {19.9, unchanged, {}},
         {20, unchanged, {fix(AlarmID::silence(), each.sentence)}},
         {21, [](Readings& r, Watch&) { r.programLevel = 0.01f; }, {}}});
  }
}

TEST(HealthWatchLoudness, NoSilenceForAWaitThatIsNotANumberNorForANaNLevel) {
  Readings readings = onAir({sound(micID, "Pulpit", 1)});
  readings.programLevel = 0.001f;
  // None of these waits may fall back to the usual 20 seconds either: the loop runs to 100, where
  // that would have raised the alarm.
  for (double wait :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    Watch watch;
    watch.silenceAfter = wait;
    for (double second = 0; second <= 100; second += 10) {
      readings.time = second;
      EXPECT_TRUE(watch.update(readings).empty()) << wait << " at " << second;
    }
  }
  Watch watch;
  // The alarm is due once 10.9 seconds have passed, so the update at 11 raises it. The sentence
  // cuts the fraction off and says 10, not a rounded 11.
  watch.silenceAfter = 10.9;
  readings.time = 0;
  watch.update(readings);
  readings.time = 11;
  // Stops the test on a wrong count, because the next check indexes the first alarm.
  ASSERT_EQ(watch.update(readings).size(), 1u);
  EXPECT_EQ(watch.alarms()[0].sentence(),
            "Viewers have heard nothing for 10 seconds. Check that Pulpit is switched on and its "
            "cable is in.");
  // The first step replaces the silent 0.001 before any update, so this watch sees nothing but NaN
  // for 60 seconds, three times the usual wait.
  run("a NaN level", readings,
      {{0,
        [](Readings& r, Watch&) { r.programLevel = std::numeric_limits<float>::quiet_NaN(); },
        {}},
       {60, unchanged, {}}});
}

TEST(HealthWatchLoudness, QuietNeedsTwentySecondsLoudComesAtOnceAndBreaksPauseBoth) {
  const Alarm tooQuiet = look(AlarmID::tooQuiet(),
                              "Viewers can hardly hear the service. Turn up the sound desk or the "
                              "main volume.");
  const Alarm tooLoud = look(AlarmID::tooLoud(),
                             "The sound is too loud for viewers. Turn down the sound desk or the "
                             "main volume.");
  auto word = [](Word w) { return [w](Readings& r, Watch&) { r.loudness = w; }; };
  // The quiet word held from 0 raises its alarm at 20. The loud word replaces it in the very
  // update that brings it, and good clears that at once.
  run("quiet then loud", onAir({}),
      {{0, word(Word::tooQuiet), {}},
       {19, unchanged, {}},
       {20, unchanged, {tooQuiet}},
       {21, word(Word::tooLoud), {tooLoud}},
       {22, word(Word::good), {}}});
  // The ten seconds run from 5, the last update still inside the break, and not from 6, when its
  // end is first seen. That is why 14.9 is still quiet and 15 raises the alarm.
  run("ten seconds after a music break", onAir({}),
      {{0,
        [](Readings& r, Watch&) {
          r.musicBreak = true;
          r.loudness = Word::tooLoud;
        },
        {}},
       {5, unchanged, {}},
       {6, [](Readings& r, Watch&) { r.musicBreak = false; }, {}},
       {14.9, unchanged, {}},
       {15, unchanged, {tooLoud}}});
}

}  // namespace
