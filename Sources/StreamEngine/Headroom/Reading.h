#pragma once

#include <cstdint>

#include "Platform/Power/ThermalState.h"

namespace StreamEngine::Headroom {

// How the computer kept up with a picture size in the machine check.
struct Reading {
  // The renderer's median wall time of one program frame at the end of the check, in
  // milliseconds.
  double median = 0;
  // The 99th percentile of the same wall times, in milliseconds.
  double p99 = 0;
  // Late or repeated program frames per hundred frames drawn while the check measured.
  double lateShare = 0;
  // Pictures dropped while the check measured: the recorder's and both test encoders'.
  std::int64_t dropped = 0;
  // Every test encoder kept up as a stream's encoder must (`encoderKeptUp`).
  bool usesHardware = false;
  // The computer's thermal state when the check ended.
  Platform::ThermalState heat = Platform::ThermalState::nominal;
  // `macHasFan`.
  bool hasFan = true;

  bool operator==(const Reading&) const = default;
};

}  // namespace StreamEngine::Headroom
