#pragma once

#include <span>

namespace SoundKit {

// Reductions over the samples of a block, for the meters on the mix thread. They keep several
// partial results at once, so that the additions and comparisons do not each wait for the
// one before.

// The largest magnitude among the samples; 0 for none. Samples that are not numbers are
// passed over.
float peakMagnitude(std::span<const float> samples);

// The sum of the squares of the samples, in double precision.
double sumOfSquares(std::span<const float> samples);

// Whether the sum of the samples is finite: false when a NaN or an infinity is among them.
bool hasFiniteSum(std::span<const float> samples);

}  // namespace SoundKit
