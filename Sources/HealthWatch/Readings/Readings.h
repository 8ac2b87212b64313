#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HealthWatch/Readings/PictureReading.h"
#include "HealthWatch/Readings/PowerReading.h"
#include "HealthWatch/Readings/SoundReading.h"
#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Stream/StreamStatus.h"
#include "Platform/Power/ThermalState.h"
#include "SoundKit/Engine/NotHeard.h"
#include "SoundKit/Measure/Loudness.h"

namespace HealthWatch {

// Everything the watch judges, taken once a second: the recorder, the stream, every picture
// source on Live and Next, every sound source, the program's loudness, the renderer's frame
// counts and the computer's heat and power. The watch never reaches into the engine itself.
// Every field may be changed after the value is made (the studio, for one, replaces `time`).
struct Readings {
  using Picture = PictureReading;
  using Sound = SoundReading;
  using Power = PowerReading;

  // The renderer's running counts of pictures made and of pictures that came late or repeated
  // the one before.
  struct Frames {
    std::int64_t total = 0;
    std::int64_t late = 0;
  };

  // Seconds on one monotonic clock; the watch measures every duration as the difference of two
  // readings' times.
  double time = 0;
  // Absent when no recorder runs.
  std::optional<OutputKit::Recorder::Status> recorder;
  // Absent when no stream output runs.
  std::optional<OutputKit::StreamStatus> stream;
  // Every picture source drawn on Live, then every one drawn on Next, each at most once a
  // place, a Next source already on air on Live left out.
  std::vector<Picture> pictures;
  // Every source of the sound page, ordered by identity.
  std::vector<Sound> sounds;
  // The sources marked must be heard that viewers cannot hear now.
  std::vector<SoundKit::NotHeard> notHeard;
  SoundKit::Loudness::Word loudness = SoundKit::Loudness::Word::good;
  // The program's level as the sound engine meters it.
  std::optional<float> programLevel;
  bool musicBreak = false;       // Live shows a music break
  bool meantToBeSilent = false;  // the live scene is marked as meant to be silent
  bool serviceOpen = false;      // a service run is open
  std::optional<Frames> frames;
  Platform::ThermalState heat = Platform::ThermalState::nominal;
  Power power;
  // Why the crash journal could not take the running service's entry, while its last write
  // failed (the failure's own sentence).
  std::optional<std::string> journalProblem;

  // The recorder records or the stream is live; a recorder that is finishing or idle does not
  // count.
  bool onAir() const;
};

}  // namespace HealthWatch
