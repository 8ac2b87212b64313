#pragma once

#include <cstdint>
#include <limits>

namespace SoundKit {

// Where the listen device has got to in the listen output's store. Kept by the device's render
// thread alone.
struct PlayHead {
  double rate = 0;        // device frames a second
  int fade = 0;           // frames of the fade in and out
  std::int64_t next = 0;  // store index of the next frame to play
  // Host time (seconds) at which the next pull is expected; minus infinity before the first.
  double expected = -std::numeric_limits<double>::infinity();
  float gain = 0;        // the fade's current gain
  bool started = false;  // some real sound has been played
};

}  // namespace SoundKit
