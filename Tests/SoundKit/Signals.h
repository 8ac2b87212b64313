#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "SoundKit/Measure/LoudnessMeter.h"

namespace SoundKitTests {

// One stretch of a synthesised 48 kHz stereo test signal: a sine of `hertz` whose peak lies
// at `dbfs` in both channels, or, with `hertz` 0, white noise of the same power. Tones run on
// without a jump in phase from one stretch to the next.
struct Stretch {
  double seconds;
  double dbfs;
  double hertz;
};

inline constexpr double silent = -INFINITY;
inline constexpr double noise = 0;

// The stretches one after the other, interleaved left, right.
std::vector<float> synthesise(const std::vector<Stretch>& stretches);

// Feeds whole blocks of `samples` to the meter and calls `onStep` with the step's number
// (from 1) after every tenth block.
void feed(SoundKit::LoudnessMeter& meter, std::span<const float> samples, bool mustBeHeardHasSignal,
          const std::function<void(int)>& onStep = {});

// The meter's reading after the whole signal.
SoundKit::Loudness measured(const std::vector<Stretch>& stretches,
                            bool mustBeHeardHasSignal = false);

}  // namespace SoundKitTests
