#include "Integration/Harness/HealthCheck.h"

#include <algorithm>

#include "HealthWatch/Readings/MacSensors.h"
#include "Integration/Pipeline/HarnessChurch.h"

namespace ServiceHarness {

HealthWatch::Readings healthReadings(const StreamEngine::EngineReadings& readings) {
  HealthWatch::Readings health;
  health.time = readings.time;
  health.recorder = readings.recorder;
  health.stream = readings.stream;
  for (const StreamEngine::EngineReadings::Picture& picture : readings.pictures) {
    health.pictures.emplace_back(picture.id, picture.name,
                                 picture.onLive ? HealthWatch::PictureReading::Place::live
                                                : HealthWatch::PictureReading::Place::next,
                                 picture.health, picture.isCamera, picture.look, picture.lag,
                                 picture.isSwitcher, picture.isBlack);
  }
  for (const StreamEngine::EngineReadings::Sound& sound : readings.sounds) {
    health.sounds.emplace_back(sound.id, sound.name, sound.mustBeHeard, sound.liveGain, sound.level,
                               sound.seenOnLive);
  }
  health.notHeard = readings.notHeard;
  health.loudness = readings.loudness;
  health.programLevel = readings.programLevel;
  health.musicBreak = readings.musicBreak;
  health.meantToBeSilent = readings.meantToBeSilent;
  health.serviceOpen = readings.serviceOpen;
  health.frames =
      HealthWatch::Readings::Frames{readings.render.frames, readings.render.lateOrRepeated};
  health.heat = readings.heat;
  health.power = HealthWatch::MacSensors::power();
  health.journalProblem = readings.journalProblem;
  return health;
}

std::vector<std::string> HealthCheck::problems(const StreamEngine::EngineReadings& readings) {
  std::vector<std::string> found;
  const StreamBase::SourceID camera(HarnessChurch::camera);
  const auto live = std::find_if(readings.pictures.begin(), readings.pictures.end(),
                                 [&](const StreamEngine::EngineReadings::Picture& each) {
                                   return each.id == camera && each.onLive;
                                 });
  if (live == readings.pictures.end()) {
    found.push_back("the test picture is not on Live");
  } else {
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
  for (const HealthWatch::Alarm& alarm : watch_.update(healthReadings(readings))) {
    found.push_back("the health watch raised \"" + alarm.sentence() + "\"");
  }
  return found;
}

}  // namespace ServiceHarness
