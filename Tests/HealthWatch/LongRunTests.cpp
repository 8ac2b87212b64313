#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "HealthWatch/Watch/HealthWatch.h"
#include "Support/Allocations/ThreadAllocations.h"
#include "WatchScenario.h"

namespace {

using HealthWatch::Alarm;
using HealthWatch::AlarmID;
using HealthWatch::Readings;
using Case = AlarmID::Case;
using StreamBase::SourceID;
using TestSupport::ThreadAllocations;

// What a watch of one camera, one microphone and one destination may keep: a few alarms, the
// holds of each source and rule, and ten seconds of the stream's counters.
constexpr std::int64_t keptCeiling = 16 * 1024;

// The readings of second `t` of a service with scripted events: a camera that loses its signal,
// heat, a lost connection, a slow disk, a camera that goes away and comes back late, and a
// silence.
Readings readingsAt(int t) {
  Readings readings;
  readings.time = t;
  readings.serviceOpen = true;
  readings.recorder = WatchScenario::recording();
  readings.recorder->slowDisk = t >= 4000 && t < 4020;
  readings.stream = OutputKit::StreamStatus{};
  readings.stream->live = true;
  readings.stream->encodedPictures = 30 * t;
  OutputKit::DestinationStatus destination("a", "YouTube");
  destination.state = t >= 3000 && t < 3030 ? OutputKit::OutputState::reconnecting(1)
                                            : OutputKit::OutputState::running();
  readings.stream->destinations = {destination};
  readings.frames = Readings::Frames{30 * t, 0};
  readings.heat =
      t >= 1800 && t < 1900 ? Platform::ThermalState::serious : Platform::ThermalState::nominal;
  if (t < 5000 || t >= 5100) {
    const StreamBase::InputHealth health = t >= 600 && t < 660
                                               ? StreamBase::InputHealth::noSignal("Gone.")
                                               : StreamBase::InputHealth::receiving();
    readings.pictures = {Readings::Picture(
        SourceID("CAM"), "Pulpit", Readings::Picture::Place::live, health, true,
        static_cast<std::uint64_t>(t), t >= 5100 ? 0.5 : 0.05, false, std::nullopt)};
  }
  readings.sounds = {
      Readings::Sound(SourceID("MIC"), "Pulpit", true, 1, true, true, true, false, 0, 0.1f, true)};
  readings.programLevel = t >= 6000 && t < 6060 ? 0.001f : 0.1f;
  return readings;
}

// Over the two hours the watch keeps only what its rules need now: the bytes it holds between
// updates (its hold timers, detectors, histories and alarms) are counted around every update.
// They stay under a fixed ceiling, and two moments in the same situation half an hour apart or
// more (nothing wrong at 1000 s and at 2999 s, with heat come and gone between them; only the
// late camera at 6100 s and at the end) find exactly the same kept, so that none of them builds
// up with the length of the service.
TEST(HealthWatch, ATwoHourServiceChangesItsAlarmsOnlyAtTheScriptedMomentsAndKeepsItsStateBounded) {
  const std::vector<std::pair<int, std::vector<Case>>> expected = {
      {600, {Case::noPicture}}, {660, {}},
      {1800, {Case::hot}},      {1900, {}},
      {3000, {Case::internet}}, {3030, {}},
      {4005, {Case::slowDisk}}, {4030, {}},
      {5105, {Case::late}},     {6020, {Case::silence, Case::late}},
      {6060, {Case::late}},
  };
  std::vector<std::pair<int, std::vector<Case>>> changes;
  HealthWatch::HealthWatch watch;
  std::vector<Case> last;
  std::int64_t kept = 0;
  std::int64_t mostKept = 0;
  std::map<int, std::int64_t> keptAt;  // at those moments
  for (int t = 0; t < 7200; ++t) {
    const Readings readings = readingsAt(t);
    const ThreadAllocations before = ThreadAllocations::current();
    const std::vector<Alarm>& alarms = watch.update(readings);
    kept += ThreadAllocations::current().since(before).heldBytes;
    mostKept = std::max(mostKept, kept);
    if (t == 1000 || t == 2999 || t == 6100 || t == 7199) keptAt[t] = kept;
    std::vector<Case> kinds;
    for (const Alarm& alarm : alarms) kinds.push_back(alarm.id().kind());
    if (kinds != last) changes.emplace_back(t, kinds);
    last = kinds;
  }
  EXPECT_EQ(changes, expected);
  EXPECT_LE(mostKept, keptCeiling);
  EXPECT_EQ(keptAt[2999], keptAt[1000]);
  EXPECT_EQ(keptAt[7199], keptAt[6100]);
}

}  // namespace
