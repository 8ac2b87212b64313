/*
 * Plays readings of pictures through the watch and compares the whole list of alarms, order and
 * wording included. The small builders make one camera or switcher; `with` wraps pictures into
 * readings, and `run` takes them through timed steps, each with a change to make and the alarms
 * expected then. A change stays in force for the later steps, so `unchanged` means that just the
 * time moves on. The watch carries memory from step to step, so most tests place one step just
 * before a limit and one right on it.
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
using HealthWatch::HealthState;
using HealthWatch::Proposal;
using HealthWatch::Readings;
using Picture = Readings::Picture;
using Place = Picture::Place;
using StreamBase::InputHealth;
using StreamBase::SourceID;
using Watch = HealthWatch::HealthWatch;
using WatchScenario::recording;
using WatchScenario::run;
using WatchScenario::Step;
using WatchScenario::unchanged;

const SourceID cameraID("CAM");
const SourceID switcherID("SW");

// Sets the camera flag and leaves the switcher flag and the black test out. `look` is the
// picture's signature, by which a frozen camera is told, and `lag` is in seconds; an absent one
// gives its rule nothing to judge.
Picture camera(Place place, InputHealth health, std::optional<std::uint64_t> look = std::nullopt,
               std::optional<double> lag = std::nullopt) {
  return Picture(cameraID, "Pulpit", place, std::move(health), true, look, lag, false,
                 std::nullopt);
}

// The reverse of `camera`: no look and no lag, so that the rules for switchers can be tried
// without those for frozen or late cameras joining in.
Picture switcher(Place place, InputHealth health, std::optional<bool> isBlack = std::nullopt) {
  return Picture(switcherID, "Switcher", place, std::move(health), false, std::nullopt,
                 std::nullopt, true, isBlack);
}

Readings with(std::vector<Picture> pictures) {
  Readings readings;
  readings.pictures = std::move(pictures);
  return readings;
}

Alarm alarm(AlarmID id, AlarmLevel level, std::string sentence,
            std::optional<Proposal> proposal = std::nullopt) {
  return Alarm(std::move(id), level, std::move(sentence), std::move(proposal), std::nullopt);
}

const AlarmLevel fix = AlarmLevel::fix;
const AlarmLevel look = AlarmLevel::look;

// Place sets the level: Live gives fix, Next gives look and adds the advice to check before taking
// it. Kind sets the words: a camera repeats the sentence of its own health, while a switcher gets
// the fixed one and an offer to reconnect. Missing permission overrides both wordings and offers
// nothing, even for a switcher, since reconnecting does not grant it. Starting is not counted as
// missing.
TEST(HealthWatchPictures, MissingPicturesAreJudgedByPlaceAndKind) {
  struct Case {
    std::string name;
    Picture picture;
    std::vector<Alarm> alarms;
  };
  const std::string linuxCamera =
      "Linux has not allowed Tessary to use Pulpit. Allow it in the system settings, Privacy and "
      "Security, Camera.";
  const std::vector<Case> cases = {
      {"a camera without signal in Next",
       camera(Place::next, InputHealth::noSignal("The camera sends nothing.")),
       {alarm(AlarmID::noPicture(cameraID), look,
              "The camera sends nothing. Check it before you take it.")}},
      {"the same camera on Live",
       camera(Place::live, InputHealth::noSignal("The camera sends nothing.")),
       {alarm(AlarmID::noPicture(cameraID), fix, "The camera sends nothing.")}},
      {"a failed camera on Live",
       camera(Place::live, InputHealth::failed("It broke.")),
       {alarm(AlarmID::noPicture(cameraID), fix, "It broke.")}},
      {"a failed switcher",
       switcher(Place::next, InputHealth::failed("It broke.")),
       {alarm(AlarmID::noPicture(switcherID), look,
              std::string(Watch::switcherStopped) + " Check it before you take it.",
              Proposal::reconnect(switcherID))}},
      {"a switcher without signal on Live",
       switcher(Place::live, InputHealth::noSignal("Nothing.")),
       {alarm(AlarmID::noPicture(switcherID), fix, Watch::switcherStopped,
              Proposal::reconnect(switcherID))}},
      {"a camera that needs permission",
       camera(Place::live, InputHealth::needsPermission(StreamBase::Permission::camera)),
       {alarm(AlarmID::noPicture(cameraID), fix, linuxCamera)}},
      {"a switcher that needs permission has no proposal",
       Picture(switcherID, "Pulpit", Place::next,
               InputHealth::needsPermission(StreamBase::Permission::screenRecording), false,
               std::nullopt, std::nullopt, true, std::nullopt),
       {alarm(AlarmID::noPicture(switcherID), look,
              "Linux has not allowed Tessary to use Pulpit. Allow it in the system settings, "
              "Privacy and Security, Screen Recording. Check it before you take it.")}},
      {"a starting camera", camera(Place::live, InputHealth::starting()), {}},
      {"a receiving camera", camera(Place::live, InputHealth::receiving()), {}},
  };
  for (const Case& each : cases) {
    // A new watch for each case keeps holds and alarms of the last one out. A single update has to
    // raise the alarm, so a missing picture has no waiting time, unlike black, frozen and late
    // ones.
    Watch watch;
    Readings readings = with({each.picture});
    readings.time = 1;
    EXPECT_EQ(watch.update(readings), each.alarms) << each.name;
    EXPECT_EQ(watch.state(), each.alarms.empty()             ? HealthState::good
                             : each.alarms[0].level() == fix ? HealthState::fix
                                                             : HealthState::look)
        << each.name;
  }
}

// Reaches for the first picture, so the readings must hold at least one.
void setBlack(Readings& readings, std::optional<bool> isBlack) {
  readings.pictures[0].isBlack = isBlack;
}

// The alarm needs four things at once: a switcher that is receiving, on Live, black, and readings
// that are on air. An open service alone is not enough, as the run off air shows.
TEST(HealthWatchPictures, ABlackSwitcherOnLiveIsRaisedOnlyOnAirAfterTwentySeconds) {
  const Alarm black = alarm(AlarmID::black(switcherID), look, Watch::switcherBlack,
                            Proposal::meantToBe(switcherID));
  Readings base = with({switcher(Place::live, InputHealth::receiving(), true)});
  base.serviceOpen = true;

  run("off air", base, {{0, unchanged, {}}, {20, unchanged, {}}, {40, unchanged, {}}});

  Readings onAir = base;
  onAir.recorder = recording();
  // Black must last 20 seconds without a break. One reading that is not black clears the alarm at
  // once and starts the count over: black again at 22, raised at 42.
  run("on air", onAir,
      {{0, unchanged, {}},
       {19.9, unchanged, {}},
       {20, unchanged, {black}},
       {21, [](Readings& r, Watch&) { setBlack(r, false); }, {}},
       {22, [](Readings& r, Watch&) { setBlack(r, true); }, {}},
       {41.9, unchanged, {}},
       {42, unchanged, {black}},
       // Leaving Live forgets the hold: back on Live it needs the full wait again.
       {43, [](Readings& r, Watch&) { r.pictures[0].place = Place::next; }, {}},
       {44, [](Readings& r, Watch&) { r.pictures[0].place = Place::live; }, {}},
       {63.9, unchanged, {}},
       {64, unchanged, {black}}});

  // The answer at 21 takes the alarm down and keeps it down for as long as the service stays open.
  // Closing the service at 61 forgets the answer and starts a new wait from that moment, not from
  // the reopening at 62: 61 + 20 = 81.
  run("meant to be, while the service is open", onAir,
      {{0, unchanged, {}},
       {20, unchanged, {black}},
       {21, [](Readings&, Watch& w) { w.meantToBe(switcherID); }, {}},
       {60, unchanged, {}},
       {61, [](Readings& r, Watch&) { r.serviceOpen = false; }, {}},
       {62, [](Readings& r, Watch&) { r.serviceOpen = true; }, {}},
       {80.9, unchanged, {}},
       {81, unchanged, {black}}});

  // The picture is still marked black and on air in both runs below, so health and place are each
  // shown to hold the alarm back by themselves.
  Readings notReceiving = onAir;
  notReceiving.pictures[0].health = InputHealth::starting();
  run("a switcher not yet receiving", notReceiving, {{0, unchanged, {}}, {30, unchanged, {}}});
  Readings inNext = onAir;
  inNext.pictures[0].place = Place::next;
  run("a switcher in Next", inNext, {{0, unchanged, {}}, {30, unchanged, {}}});
}

// The look changes every second up to 6, so the alarm is due at 6 + 8 = 14 and not at 13.9. Moving
// the camera to Next keeps the alarm under the same ID but lowers its level and changes its
// sentence. A new look at 16 clears it without a wait.
TEST(HealthWatchPictures, ACameraThatMovedAndStoppedIsFrozenEightSecondsAfterItsLastChange) {
  const Alarm frozenLive =
      alarm(AlarmID::frozen(cameraID), fix, "Pulpit may be frozen. Check the camera.",
            Proposal::isSwitcher(cameraID));
  const Alarm frozenNext =
      alarm(AlarmID::frozen(cameraID), look, "Pulpit may be frozen. Check it before you take it.",
            Proposal::isSwitcher(cameraID));
  auto lookAt = [](std::uint64_t signature) {
    return [signature](Readings& r, Watch&) { r.pictures[0].look = signature; };
  };
  std::vector<Step> moving;
  for (int second = 0; second <= 6; ++second)
    moving.push_back({double(second), lookAt(100 + std::uint64_t(second)), {}});
  std::vector<Step> frozen = moving;
  frozen.push_back({13.9, unchanged, {}});
  frozen.push_back({14, unchanged, {frozenLive}});
  frozen.push_back(
      {15, [](Readings& r, Watch&) { r.pictures[0].place = Place::next; }, {frozenNext}});
  frozen.push_back({16, lookAt(1), {}});
  run("moving then still", with({camera(Place::live, InputHealth::receiving(), 1)}), frozen);

  // A camera that has not been seen to move may simply show a still scene, so standing still for
  // 30 seconds raises nothing.
  run("never moving", with({camera(Place::live, InputHealth::receiving(), 1)}),
      {{0, unchanged, {}}, {10, unchanged, {}}, {30, unchanged, {}}});

  // The look stays at 106 after the break. At 20 it has been still for 12 seconds since receiving
  // again, longer than the eight allowed, yet no alarm comes: the break wiped out the earlier
  // movement, and the camera now counts as one that never moved.
  std::vector<Step> interrupted = moving;
  interrupted.push_back(
      {7, [](Readings& r, Watch&) { r.pictures[0].health = InputHealth::starting(); }, {}});
  interrupted.push_back(
      {8, [](Readings& r, Watch&) { r.pictures[0].health = InputHealth::receiving(); }, {}});
  interrupted.push_back({20, unchanged, {}});
  run("a camera that stops receiving starts afresh",
      with({camera(Place::live, InputHealth::receiving(), 1)}), interrupted);

  // The same movement and 14 seconds of stillness, with just the camera flag taken away, so it is
  // that flag which keeps the rule from applying.
  Picture notCamera = camera(Place::live, InputHealth::receiving(), 1);
  notCamera.isCamera = false;
  std::vector<Step> still = moving;
  still.push_back({20, unchanged, {}});
  run("a source that is not a camera", with({notCamera}), still);
}

// The lag must be strictly above 0.1 seconds. Waiting at both ends keeps a lag that wavers about
// the limit from making the alarm flicker: raised at 0 + 5, and after the lag falls back at 6,
// held until 6 + 10 = 16.
TEST(HealthWatchPictures, ALateLagHoldsFiveSecondsOnAndTenOff) {
  const Alarm late = alarm(AlarmID::late(cameraID, HealthWatch::AlarmMedia::picture), look,
                           "Pulpit is behind the sound. Measure it with a clap.",
                           Proposal::measureWithClap(cameraID));
  auto lag = [](double seconds) {
    return [seconds](Readings& r, Watch&) { r.pictures[0].lag = seconds; };
  };
  const Readings base = with({camera(Place::live, InputHealth::receiving(), std::nullopt, 0.1)});
  run("exactly the threshold", base, {{0, unchanged, {}}, {10, unchanged, {}}});
  run("above it", base,
      {{0, lag(0.11), {}},
       {4.9, unchanged, {}},
       {5, unchanged, {late}},
       {6, lag(0.1), {late}},
       {15.9, unchanged, {late}},
       {16, unchanged, {}}});
  // A comparison with NaN is false, so such a lag must count as not above the limit, however long
  // it lasts.
  run("a NaN lag raises nothing", base,
      {{0, lag(std::numeric_limits<double>::quiet_NaN()), {}}, {10, unchanged, {}}});
  // The four seconds gathered before the source vanished are not carried over. It returns late at
  // 4.5, so the alarm is due at 4.5 + 5 = 9.5 and not at 5.
  run("a source that vanishes is forgotten", base,
      {{0, lag(0.11), {}},
       {4, [](Readings& r, Watch&) { r.pictures.clear(); }, {}},
       {4.5,
        [](Readings& r, Watch&) {
          r.pictures = {camera(Place::live, InputHealth::receiving(), std::nullopt, 0.11)};
        },
        {}},
       {9.4, unchanged, {}},
       {9.5, unchanged, {late}}});
  // The wait began at 10 and keeps that start when the clock falls to 5, so the alarm comes at 15.
  // Had the start moved back to 5, the step at 14.9 would already show it.
  run("time going backwards gives no alarm early", base,
      {{10, lag(0.11), {}}, {5, unchanged, {}}, {14.9, unchanged, {}}, {15, unchanged, {late}}});
}

// Level comes before place in the list: Pulpit is the second picture but only on look, so it
// follows Choir and Door, which are on fix and keep their own order. Within Pulpit the missing
// picture comes before the lag. The lag of 0.5 is counted although the camera has no signal, and
// joins after its five seconds.
TEST(HealthWatchPictures, AlarmsOfOnePictureComeInOrderAndPicturesKeepTheirOrder) {
  const SourceID second("CAM2");
  Picture other(second, "Choir", Place::live, InputHealth::noSignal("No choir."), true,
                std::nullopt, std::nullopt, false, std::nullopt);
  Picture first = camera(Place::next, InputHealth::noSignal("No pulpit."), std::nullopt, 0.5);
  Picture third(SourceID("CAM3"), "Door", Place::live, InputHealth::noSignal("No door."), true,
                std::nullopt, std::nullopt, false, std::nullopt);
  run("three pictures", with({other, first, third}),
      {{0,
        unchanged,
        {alarm(AlarmID::noPicture(second), fix, "No choir."),
         alarm(AlarmID::noPicture(SourceID("CAM3")), fix, "No door."),
         alarm(AlarmID::noPicture(cameraID), look, "No pulpit. Check it before you take it.")}},
       {5,
        unchanged,
        {alarm(AlarmID::noPicture(second), fix, "No choir."),
         alarm(AlarmID::noPicture(SourceID("CAM3")), fix, "No door."),
         alarm(AlarmID::noPicture(cameraID), look, "No pulpit. Check it before you take it."),
         alarm(AlarmID::late(cameraID, HealthWatch::AlarmMedia::picture), look,
               "Pulpit is behind the sound. Measure it with a clap.",
               Proposal::measureWithClap(cameraID))}}});
}

}  // namespace
