#pragma once

#include <algorithm>

namespace SoundKit::MixTiming {

// The mix renders each block this long after the block's own time, so that inputs arriving a
// little late are in their rings by then.
inline constexpr double behind = 0.2;
// One block of the mix.
inline constexpr double block = 0.01;
// A reader or the listen output further out of step with its clock than this places itself anew.
inline constexpr double outOfStep = 0.1;

// How far ahead of the block time a source can be read: the time the mix runs behind, less what
// the source arrives late, less one block to spare.
inline double possibleReadAhead(double lag) { return std::max(0.0, behind - lag - block); }

}  // namespace SoundKit::MixTiming
