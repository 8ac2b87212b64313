// The readers of a recording over one input: its playing length, a picture at half a second
// and the start of its sound. Each gives its value or nothing, within the bounds it promises.
// Shared by the fuzz target (bytes in memory) and the bounded random test (files).
#pragma once

#include <cmath>
#include <cstdlib>

#include "Pellora/PlayingLength.h"
#include "Pellora/RecordingFrames.h"
#include "Pellora/RecordingSound.h"

namespace Pellora {

// Wide enough for the seeds' pictures to be narrowed.
inline constexpr double mediaReadersPictureWidth = 32;

inline void readRecording(const Platform::MediaSource& recording) {
  const auto require = [](bool condition) {
    if (!condition) std::abort();
  };
  if (const auto seconds = playingLength(recording)) {
    require(std::isfinite(*seconds) && *seconds > 0);
  }
  if (const auto picture = RecordingFrames::frame(recording, 0.5, mediaReadersPictureWidth)) {
    require(picture->width() >= 1 && picture->width() <= mediaReadersPictureWidth &&
            picture->height() >= 1);
  }
  if (const auto sound = RecordingSound::start(recording); sound && !sound->isNever()) {
    require(std::isfinite(sound->seconds()) && sound->seconds() >= 0);
  }
}

}  // namespace Pellora
