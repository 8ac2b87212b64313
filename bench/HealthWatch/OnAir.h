#pragma once

#include <string>

#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Stream/StreamStatus.h"

namespace HealthWatchBench {

// A service open, recording with an hour of room and streaming live to that many destinations,
// in either the engine's readings or the watch's.
template <class Readings>
void putOnAir(Readings& readings, int destinations) {
  readings.serviceOpen = true;
  readings.recorder = OutputKit::Recorder::Status{};
  readings.recorder->phase = OutputKit::Recorder::Phase::recording;
  readings.recorder->roomSeconds = 3600;
  readings.stream = OutputKit::StreamStatus{};
  readings.stream->live = true;
  for (int d = 0; d < destinations; ++d)
    readings.stream->destinations.emplace_back("destination " + std::to_string(d), "Platform");
}

}  // namespace HealthWatchBench
