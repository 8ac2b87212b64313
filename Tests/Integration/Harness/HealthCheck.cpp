/*
 * Compares one second's engine readings with what a healthy service shows and gathers every
 * deviation as a sentence. The picture, sound, recorder and stream are judged from that reading
 * alone, while the health watch is kept between calls and so sees the readings as a sequence. One
 * check object should therefore serve a whole run.
 */
#include "Integration/Harness/HealthCheck.h"

#include <algorithm>

#include "HealthWatch/Readings/MacSensors.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "Studio/Health/WatchReadings.h"

namespace ServiceHarness {

std::vector<std::string> HealthCheck::problems(const StreamEngine::EngineReadings& readings) {
  std::vector<std::string> found;
  const StreamBase::SourceID camera(HarnessChurch::camera);
  const auto live = std::find_if(readings.pictures.begin(), readings.pictures.end(),
                                 [&](const StreamEngine::EngineReadings::Picture& each) {
                                   return each.id == camera && each.onLive;
                                 });
  // The order matters: the second branch may follow `live` because the first has ruled out the end
  // iterator. When no picture is expected, neither branch touches it.
  if (pictureOnLive_ && live == readings.pictures.end()) {
    found.push_back("the test picture is not on Live");
  } else if (pictureOnLive_) {
    if (live->health != StreamBase::InputHealth::receiving()) {
      found.push_back("the test picture on Live is not receiving");
    }
    if (!live->look) found.push_back("the test picture on Live has no look");
  }
  const StreamBase::SourceID tone(HarnessChurch::tone);
  const auto sound = std::find_if(
      readings.sounds.begin(), readings.sounds.end(),
      [&](const StreamEngine::EngineReadings::Sound& each) { return each.id == tone; });
  if (sound == readings.sounds.end()) {
    // Each test guards the next: the level is read only once it is known to exist, and a signal at
    // level 0 still counts as silent.
    found.push_back("the tone is not among the sounds");
  } else if (!sound->level || !sound->level->hasSignal || sound->level->level <= 0) {
    found.push_back("the tone has no level");
  }
  if (recording_ &&
      (!readings.recorder || readings.recorder->phase != OutputKit::Recorder::Phase::recording)) {
    found.push_back("the recorder does not record");
  }
  if (streaming_ && (!readings.stream || !readings.stream->live)) {
    found.push_back("the stream is not live");
  }
  // Fed on every call, whatever was found above, so the watch misses no reading it is given.
  for (const HealthWatch::Alarm& alarm :
       watch_.update(Studio::watchReadings(readings, HealthWatch::MacSensors::power()))) {
    found.push_back("the health watch raised \"" + alarm.sentence() + "\"");
  }
  return found;
}

}  // namespace ServiceHarness
