/*
 * Each tick reads the engine and the power, lets the watch judge them, records alarms that were
 * not there a tick before, and then publishes the board and the loudness word. Clicked proposals
 * go out to the runner, the catalogue callbacks or the watch itself. Their effect mostly returns
 * through the readings of a later tick.
 */
#include "Studio/Health/HealthBoard.h"

#include <algorithm>
#include <utility>

#include "HealthWatch/Readings/MacSensors.h"
#include "Studio/Health/AlarmShown.h"
#include "Studio/Health/WatchReadings.h"

namespace Studio {

namespace {

const char* loudnessWord(SoundKit::Loudness::Word word) {
  switch (word) {
    case SoundKit::Loudness::Word::tooQuiet:
      return HealthBoard::tooQuiet;
    case SoundKit::Loudness::Word::good:
      return HealthBoard::good;
    case SoundKit::Loudness::Word::tooLoud:
      return HealthBoard::tooLoud;
  }
  return HealthBoard::good;
}

}  // namespace

HealthBoard::HealthBoard(StreamEngine::ServiceRunner& runner, Platform::MainQueue& main, Send send,
                         SetRole setRole, SetSound setSound, Recorder record)
    : readings([&runner] { return runner.readings(); }),
      power([] { return HealthWatch::MacSensors::power(); }),
      runner_(runner),
      main_(main),
      send_(std::move(send)),
      setRole_(std::move(setRole)),
      setSound_(std::move(setSound)),
      record_(std::move(record)),
      self_(std::make_shared<HealthBoard*>(this)) {}

void HealthBoard::start() {
  const Weak weak = self_;
  Platform::MainQueue& main = main_;
  // The weak pointer expires with the board, so a tick that comes later does nothing. Emplacing
  // drops the earlier timer, so a second start does not tick twice.
  timer_.emplace(main_.repeating(1, [weak, &main] {
    if (const Self self = weak.lock()) (*self)->update(main.now().seconds());
  }));
}

void HealthBoard::update(double time) {
  const StreamEngine::EngineReadings engine = readings();
  HealthWatch::Readings health = watchReadings(engine, power());
  health.time = time;
  // Asked afresh before the watch judges, so a changed setting counts from the next tick.
  watch_.silenceAfter = silenceAfter();
  const std::vector<HealthWatch::Alarm>& alarms = watch_.update(health);

  std::vector<HealthWatch::AlarmID> seen;
  seen.reserve(alarms.size());
  for (const HealthWatch::Alarm& alarm : alarms) {
    if (std::find(reported_.begin(), reported_.end(), alarm.id()) == reported_.end()) {
      if (const auto event = alarmShown(alarm)) record_(*event);
    }
    seen.push_back(alarm.id());
  }
  // Replaced, not added to: an alarm present at ticks 1 and 2, gone at 3 and back at 4 is recorded
  // at 1 and 4. Alarms without a usage event are kept here too.
  reported_ = std::move(seen);

  board_.set(AlarmBoard(watch_.state(), alarms));
  loudness_.set(loudnessWord(engine.loudness));
  if (ticked) ticked();
}

void HealthBoard::act(const HealthWatch::Proposal& proposal) {
  using Case = HealthWatch::Proposal::Case;
  const SourceID source = proposal.source().value_or(SourceID(""));
  switch (proposal.kind()) {
    case Case::turnOn:
      // A refusal is the send's to show; the alarm stays until the readings change.
      send_(SceneCore::ProgramOperation{SceneCore::ProgramOperation::LiveSoundCase{
          SceneCore::SourceSound{source, true, std::nullopt}}});
      return;
    case Case::soundOn:
      setSound_(source, true);
      return;
    case Case::leaveOff:
      watch_.leaveOff(source);
      // Redraws at once instead of waiting for the next tick. `reported_` stays as it was, so an
      // alarm still listed then is not recorded again.
      showWithout([&](const HealthWatch::Alarm& alarm) {
        return alarm.id() == HealthWatch::AlarmID::unheard(source);
      });
      return;
    case Case::measureWithClap:
      measuring_.set(source);
      return;
    case Case::startNewStream:
      // Without a stream output there is nothing to restart, and the click does nothing.
      if (const auto& output = runner_.streamOutput()) {
        output->restart(proposal.destination().value_or(""));
      }
      return;
    case Case::reconnect:
      runner_.engine().reconnect(source);
      return;
    case Case::isSwitcher:
      setRole_(source, InputKit::InputRole::switcher);
      return;
    case Case::meantToBe:
      watch_.meantToBe(source);
      // Matched by what the alarm proposes, not by its identity.
      showWithout([&](const HealthWatch::Alarm& alarm) {
        return alarm.proposal() == HealthWatch::Proposal::meantToBe(source);
      });
      return;
  }
}

void HealthBoard::showWithout(const std::function<bool(const HealthWatch::Alarm&)>& gone) {
  std::vector<HealthWatch::Alarm> rest;
  for (const HealthWatch::Alarm& alarm : watch_.alarms()) {
    if (!gone(alarm)) rest.push_back(alarm);
  }
  // State and count both come from the remaining alarms: of four, removing one shows three with
  // none left over.
  board_.set(AlarmBoard(HealthWatch::healthState(rest), rest));
}

}  // namespace Studio
