#pragma once

namespace Studio {

// A snapshot of a running video: whether it plays, where it is and how long it is, in seconds.
struct Playback {
  bool playing = false;
  double position = 0;
  double duration = 0;

  // What is left to play; 0 when the position is past the end or the times are not numbers.
  double left() const {
    const double rest = duration - position;
    return rest > 0 ? rest : 0;
  }

  bool operator==(const Playback&) const = default;
};

}  // namespace Studio
