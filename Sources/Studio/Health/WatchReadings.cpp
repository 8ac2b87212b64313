/*
 * Builds the health watch's readings in one pass from one reading of the engine. Nothing is kept
 * between calls, and the power reading is passed in by the caller because the engine's readings do
 * not supply it.
 */
#include "Studio/Health/WatchReadings.h"

namespace Studio {

HealthWatch::Readings watchReadings(const StreamEngine::EngineReadings& readings,
                                    HealthWatch::PowerReading power) {
  HealthWatch::Readings health;
  health.time = readings.time;
  health.recorder = readings.recorder;
  health.stream = readings.stream;
  health.pictures.reserve(readings.pictures.size());
  for (const StreamEngine::EngineReadings::Picture& picture : readings.pictures) {
    // The arguments are matched by position, so a change in the order of PictureReading's members
    // must be followed here. Neighbouring flags could otherwise trade places without a compile
    // error.
    health.pictures.emplace_back(picture.id, picture.name,
                                 picture.onLive ? HealthWatch::PictureReading::Place::live
                                                : HealthWatch::PictureReading::Place::next,
                                 picture.health, picture.isCamera, picture.look, picture.lag,
                                 picture.isSwitcher, picture.isBlack);
  }
  health.sounds.reserve(readings.sounds.size());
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
  // Both counts come from the renderer's part of the readings, also by position: all frames first,
  // then the late or repeated ones.
  health.frames =
      HealthWatch::Readings::Frames{readings.render.frames, readings.render.lateOrRepeated};
  health.heat = readings.heat;
  health.power = power;
  health.journalProblem = readings.journalProblem;
  return health;
}

}  // namespace Studio
