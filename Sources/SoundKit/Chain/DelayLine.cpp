#include "SoundKit/Chain/DelayLine.h"

#include <algorithm>

namespace SoundKit {

namespace {

// Copies `frames` stereo frames between a block and the line from line frame `at` on, wrapping
// at the line's end, in the direction `toLine` says.
void transfer(float* line, float* block, int at, int frames, bool toLine) {
  const int head = std::min(frames, DelayLine::length - at);
  const auto stretch = [&](float* lineStart, float* blockStart, int count) {
    if (toLine) {
      std::copy(blockStart, blockStart + 2 * count, lineStart);
    } else {
      std::copy(lineStart, lineStart + 2 * count, blockStart);
    }
  };
  stretch(line + 2 * at, block, head);
  stretch(line, block + 2 * head, frames - head);
}

}  // namespace

DelayLine::DelayLine() : samples_(std::make_unique<float[]>(2 * length)) {}

void DelayLine::process(float* block, int delay) {
  transfer(samples_.get(), block, head_, blockFrames, true);
  if (delay > 0) {
    const int frames = std::min(delay, longestDelay);
    transfer(samples_.get(), block, (head_ - frames + length) % length, blockFrames, false);
  }
  head_ = (head_ + blockFrames) % length;
}

}  // namespace SoundKit
