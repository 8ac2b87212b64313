#pragma once

#include <cmath>
#include <cstdint>

namespace ServiceHarness {

// The mark that lets a check line up pictures and sound in what the service wrote: at each
// whole second of the host clock the picture's marker patch turns white for one frame, and the
// tone gives way to a short loud beep where the program shows that flash (see `MarkerPhase`).
// Everything a decoder needs to find both is here.
struct Marker {
  // The patch in the top left corner of the picture, in pixels of the 1920×1080 canvas: video
  // black between flashes, video white for the flash.
  static constexpr std::int64_t patchWidth = 480;
  static constexpr std::int64_t patchHeight = 270;
  static constexpr std::uint8_t dark = 16;
  static constexpr std::uint8_t white = 235;

  // The tone under everything, about as loud as a service should be, and the beep that replaces
  // it for `beepSeconds`.
  static constexpr double toneHertz = 1000;
  static constexpr float toneLevel = 0.2f;
  static constexpr double beepHertz = 3000;
  static constexpr float beepLevel = 0.8f;
  static constexpr double beepSeconds = 0.010;

  static constexpr double framesPerSecond = 30;

  // Whether the frame stamped `seconds` (host clock) is the one on screen at a whole second:
  // of frames 1/30 s apart, exactly one a second. The compositor shows each picture from its
  // stamp on, so the program shows the flash within one frame of the whole second whatever the
  // phase of its own frames.
  static bool flashes(double seconds) { return std::ceil(seconds) - seconds < 1 / framesPerSecond; }
  // Whether the sound sample at `seconds` (host clock) belongs to a beep, for flashes shown
  // `phase` seconds after their whole seconds.
  static bool beeps(double seconds, double phase) {
    const double since = seconds - phase;
    return since - std::floor(since) < beepSeconds;
  }
};

}  // namespace ServiceHarness
