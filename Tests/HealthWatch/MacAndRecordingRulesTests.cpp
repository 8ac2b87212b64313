/*
 * Drives the watch with made-up readings and checks its alarms for heat, battery, missed pictures,
 * a stopped recording, disk room and a slow disk. Checks that depend on time go through run, which
 * takes starting readings and a list of steps: a time, a change to the readings and the alarms
 * expected then. A change stays in force for the later steps, so their order matters. Alarms are
 * compared whole, which is why the sentences are spelled out here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HealthWatch/Watch/HealthWatch.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "WatchScenario.h"

namespace {

using HealthWatch::Alarm;
using HealthWatch::AlarmID;
using HealthWatch::AlarmLevel;
using HealthWatch::Readings;
using OutputKit::Recorder;
using Watch = HealthWatch::HealthWatch;
using WatchScenario::recording;
using WatchScenario::run;
using WatchScenario::Step;
using WatchScenario::unchanged;

const AlarmLevel fix = AlarmLevel::fix;
const AlarmLevel look = AlarmLevel::look;

Alarm plain(AlarmID id, AlarmLevel level, std::string sentence) {
  return Alarm(std::move(id), level, std::move(sentence), std::nullopt, std::nullopt);
}

const std::string batterySentence =
    "This computer is on battery. Plug it in and keep the lid open, or it may sleep during the "
    "service.";
const std::string strugglingSentence =
    "This computer is struggling. Close other apps. If it keeps happening, lower the stream "
    "picture in Settings.";
const std::string slowDiskSentence =
    "The recording disk is slow, so the recording may miss some pictures. Record to this "
    "computer's own disk next time.";

TEST(HealthWatchMac, HeatIsJudgedByItsLevel) {
  struct Case {
    Platform::ThermalState heat;
    std::vector<Alarm> alarms;
  };
  const std::vector<Case> cases = {
      {Platform::ThermalState::nominal, {}},
      {Platform::ThermalState::fair, {}},
      {Platform::ThermalState::serious,
       {plain(AlarmID::hot(), look,
              "This computer is getting hot. Keep its vents clear and close apps you do not "
              "need.")}},
      {Platform::ThermalState::critical,
       {plain(AlarmID::hot(), fix,
              "This computer is too hot and is slowing down. Close other apps and give it air "
              "now.")}},
  };
  // A new watch for each level, updated once: heat has no wait, and nothing can carry over from
  // the case before.
  for (const Case& each : cases) {
    Readings readings;
    readings.heat = each.heat;
    Watch watch;
    EXPECT_EQ(watch.update(readings), each.alarms) << static_cast<int>(each.heat);
  }
}

TEST(HealthWatchMac, BatteryComesAfterFiveSecondsAtTheLevelOfBeingOnAir) {
  Readings onBattery;
  onBattery.power.onBattery = true;
  // A recorder that is recording is the only difference between the two readings, and it turns the
  // look into a fix.
  Readings onAir = onBattery;
  onAir.recorder = recording();
  // The condition begins at 0, so 4 is too early and 5 is on. At 6 the power is back and the alarm
  // goes in the same update.
  run("off air", onBattery,
      {{0, unchanged, {}},
       {4, unchanged, {}},
       {5, unchanged, {plain(AlarmID::battery(), look, batterySentence)}},
       {6, [](Readings& r, Watch&) { r.power.onBattery = false; }, {}}});
  run("on air", onAir,
      {{0, unchanged, {}},
       {4, unchanged, {}},
       {5, unchanged, {plain(AlarmID::battery(), fix, batterySentence)}}});
}

// Pictures made a second with every second's missed pictures; the frames are counted as on air.
std::vector<Step> running(int updates, std::function<void(Readings&, int)> missing, int alarmFrom) {
  std::vector<Step> steps;
  for (int second = 1; second <= updates; ++second) {
    std::vector<Alarm> alarms;
    // An alarmFrom past the last update, such as 99, means no alarm is expected; 11 with 12
    // updates expects it at seconds 11 and 12.
    if (second >= alarmFrom)
      alarms.push_back(plain(AlarmID::struggling(), fix, strugglingSentence));
    steps.push_back({double(second),
                     [second, missing](Readings& r, Watch&) {
                       // The frames are replaced whole, with none late, before missing runs; the
                       // other way round would wipe the late count it sets.
                       r.frames = Readings::Frames{30 * second, 0};
                       missing(r, second);
                     },
                     alarms});
  }
  return steps;
}

TEST(HealthWatchMac, MissedPicturesFromEverySideMakeTheComputerStruggle) {
  Readings onAir;
  onAir.recorder = recording();
  onAir.stream = OutputKit::StreamStatus{};
  // The counts are running totals, here 10 more a second against 30 pictures made. The first
  // update is at second 1, so the alarm at 11 comes ten seconds after it, and second 10 must still
  // be quiet.
  run("dropped before the encoder, on after eleven updates", onAir,
      running(
          12, [](Readings& r, int second) { r.stream->droppedBeforeEncoder = 10 * second; }, 11));
  run("late frames", onAir,
      running(
          11, [](Readings& r, int second) { r.frames->late = 10 * second; }, 11));
  run("pictures the recorder dropped", onAir,
      running(
          11, [](Readings& r, int second) { r.recorder->droppedPictures = 10 * second; }, 11));
  run("pictures dropped on a slow disk do not count", onAir,
      running(
          11,
          [](Readings& r, int second) {
            // Finishing, so that the disk's own alarm stays out; the live stream keeps the
            // frames on air.
            r.recorder->phase = Recorder::Phase::finishing;
            r.recorder->slowDisk = true;
            r.recorder->droppedPictures = 10 * second;
            r.stream->live = true;
          },
          99));
  // The total falls from 1000 to 0 at second 2 and stays there. Neither that fall nor the 1000
  // already present at the first update may raise the alarm.
  run("a new recorder whose count starts low adds nothing negative", onAir,
      running(
          12, [](Readings& r, int second) { r.recorder->droppedPictures = second == 1 ? 1000 : 0; },
          99));
}

TEST(HealthWatchRecording, AStoppedRecordingIsRaisedOnlyWhileItMatters) {
  Readings stopped;
  stopped.recorder = Recorder::Status{};
  stopped.recorder->problem = "The recording stopped: the disk is full.";
  // So little room would be a fix while recording, yet only the stopped recording is expected
  // below: the two are not raised together.
  stopped.recorder->roomSeconds = 10;
  const std::vector<Alarm> raised = {
      plain(AlarmID::recordingStopped(), fix, "The recording stopped: the disk is full.")};
  run("nothing open", stopped, {{0, unchanged, {}}});
  Readings open = stopped;
  open.serviceOpen = true;
  run("a service open", open, {{0, unchanged, raised}});
  Readings streaming = stopped;
  streaming.stream = OutputKit::StreamStatus{};
  run("a stream not live", streaming, {{0, unchanged, {}}});
  streaming.stream->live = true;
  run("a live stream", streaming, {{0, unchanged, raised}});
}

TEST(HealthWatchRecording, LittleRoomIsRaisedByHowLittle) {
  struct Case {
    std::optional<double> room;
    std::vector<Alarm> alarms;
  };
  const std::string tail = " of recording. Free some space on the disk or choose another folder.";
  // 899 is a look and 900 is nothing, so the limit itself raises no alarm; 299 is already a fix.
  // An unknown room is not taken as none left.
  const std::vector<Case> cases = {
      {899, {plain(AlarmID::diskRoom(), look, OutputKit::RecordingPlan::room(899) + tail)}},
      {299, {plain(AlarmID::diskRoom(), fix, OutputKit::RecordingPlan::room(299) + tail)}},
      {900, {}},
      {std::nullopt, {}},
  };
  for (const Case& each : cases) {
    Readings readings;
    readings.recorder = recording();
    readings.recorder->roomSeconds = each.room;
    Watch watch;
    EXPECT_EQ(watch.update(readings), each.alarms) << each.room.value_or(-1);
  }
  // 299 s is 4 min 59 s, rounded down to whole minutes. The cases above build their text with room
  // itself, so this line is what pins its wording.
  EXPECT_EQ(OutputKit::RecordingPlan::room(299), "Room for 4 minutes");
}

TEST(HealthWatchRecording, ASlowDiskHoldsFiveSecondsOnAndTenOff) {
  const Alarm slow = plain(AlarmID::slowDisk(), look, slowDiskSentence);
  Readings base;
  base.recorder = recording();
  auto slowDisk = [](bool isSlow) {
    return [isSlow](Readings& r, Watch&) { r.recorder->slowDisk = isSlow; };
  };
  run("on and off", base,
      {{0, slowDisk(true), {}},
       {4.9, unchanged, {}},
       {5, unchanged, {slow}},
       {6, slowDisk(false), {slow}},
       {15.9, unchanged, {slow}},
       {16, unchanged, {}}});
  // slowDisk is still true, but a finishing recorder counts as not slow: the ten seconds run from
  // 6 to 16.
  run("a finishing recorder is not slow", base,
      {{0, slowDisk(true), {}},
       {5, unchanged, {slow}},
       {6, [](Readings& r, Watch&) { r.recorder->phase = Recorder::Phase::finishing; }, {slow}},
       {16, unchanged, {}}});
  // At 6 the alarm goes with the recorder, but its hold is not cleared. At 30 the alarm is back at
  // once, where a hold started anew would first need five seconds.
  run("no recorder keeps the hold as it was", base,
      {{0, slowDisk(true), {}},
       {5, unchanged, {slow}},
       {6, [](Readings& r, Watch&) { r.recorder.reset(); }, {}},
       {30,
        [](Readings& r, Watch&) {
          r.recorder = recording();
          r.recorder->slowDisk = true;
        },
        {slow}}});
}

TEST(HealthWatch, AlarmsOfDifferentChecksAreSortedForTheOperator) {
  Readings readings;
  readings.heat = Platform::ThermalState::serious;
  readings.pictures = {Readings::Picture(
      StreamBase::SourceID("A"), "A", Readings::Picture::Place::live,
      StreamBase::InputHealth::noSignal("No A."), true, std::nullopt, 0.5, false, std::nullopt)};
  Watch watch;
  // Updates up to second 5 let the late picture's wait pass; with fewer it would be missing from
  // the list below.
  for (double second = 0; second <= 5; ++second) {
    readings.time = second;
    watch.update(readings);
  }
  std::vector<AlarmID::Case> kinds;
  for (const Alarm& each : watch.alarms()) kinds.push_back(each.id().kind());
  EXPECT_EQ(kinds, (std::vector<AlarmID::Case>{AlarmID::Case::noPicture, AlarmID::Case::hot,
                                               AlarmID::Case::late}));
  EXPECT_EQ(watch.state(), HealthWatch::HealthState::fix);
}

}  // namespace
