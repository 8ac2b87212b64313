#pragma once

#include <cstdint>
#include <optional>

namespace SoundKit {

// Moves a source's gain to what the mix wants with an equal-power curve. A move starts from
// wherever the gain has got to, at exactly the mix frame it is queued for.
struct Fader {
  struct Move {
    float from;  // not used by a waiting move: it starts from the current gain
    float to;
    std::int64_t start;   // mix frame (48 kHz, from the engine's epoch) at which it begins
    std::int64_t length;  // frames
  };

  static constexpr int blockFrames = 480;

  float gain = 0;  // the gain of the last frame produced
  std::optional<Move> moving;
  // The next move, not yet begun; queuing one replaces any waiting move.
  std::optional<Move> waiting;

  // The gains of the 480 frames of the block starting at mix frame `first`. While nothing
  // moves it gives the steady gain and writes nothing; otherwise it writes one gain per frame
  // into `gains` and gives none.
  std::optional<float> gains(std::int64_t first, float* gains);
};

}  // namespace SoundKit
