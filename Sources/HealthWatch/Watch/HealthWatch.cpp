/*
 * Runs one update of the watch: gathers the alarms of the checks, tidies shared state, then sorts
 * and stores the result. The checks run in a fixed order, which the stable sort keeps among alarms
 * of equal level and rank.
 */
#include "HealthWatch/Watch/HealthWatch.h"

#include <algorithm>

#include "HealthWatch/Watch/AlarmOrder.h"

namespace HealthWatch {

const std::vector<Alarm>& HealthWatch::update(const Readings& readings) {
  lastTime_ = readings.time;
  const double now = readings.time;
  std::vector<Alarm> made = pictures(readings, now);
  for (std::vector<Alarm> (HealthWatch::*check)(const Readings&, double) :
       {&HealthWatch::sound, &HealthWatch::mac, &HealthWatch::recording, &HealthWatch::stream,
        &HealthWatch::carryOn}) {
    std::vector<Alarm> more = (this->*check)(readings, now);
    made.insert(made.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
  }
  // Pictures and sounds share `late_`, so a source keeps its holds while it is in either list.
  forgetLateHoldsOfGoneSources(readings);
  sortForOperator(made);
  alarms_ = std::move(made);
  return alarms_;
}

void HealthWatch::meantToBe(const SourceID& id) { blackMeant_.insert(id); }

Hold& HealthWatch::lateHold(const SourceID& id, Alarm::Media media) {
  // `try_emplace` leaves an existing hold and its running time alone; the durations count for a
  // new entry.
  return late_.try_emplace(LateKey{id, media}, lateOn, lateOff).first->second;
}

void HealthWatch::forgetLateHoldsOfGoneSources(const Readings& readings) {
  std::unordered_set<SourceID> present;
  for (const Readings::Picture& picture : readings.pictures) present.insert(picture.id);
  for (const Readings::Sound& sound : readings.sounds) present.insert(sound.id);
  std::erase_if(late_, [&](const auto& entry) { return !present.contains(entry.first.id); });
}

}  // namespace HealthWatch
