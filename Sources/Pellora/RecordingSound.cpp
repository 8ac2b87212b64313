#include "Pellora/RecordingSound.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Pellora/TrimRange.h"
#include "Platform/Container/ContainerProbe.h"
#include "Platform/Container/SoundReader.h"

namespace Pellora::RecordingSound {

namespace {

// -60 dB full scale.
constexpr float loudEnough = 0.001f;
// One chunk of sound as a 1024-sample coded frame gives it.
constexpr std::size_t chunkFrames = 1024;

}  // namespace

Start Start::at(double seconds) {
  Start made;
  made.never_ = false;
  made.seconds_ = seconds > 0 ? seconds : 0;
  return made;
}

std::optional<Start> start(const Platform::MediaSource& recording, std::stop_token stop) {
  if (stop.stop_requested()) return std::nullopt;
  const auto facts = Platform::probeContainer(recording);
  // A file cut inside its header may still open, with neither pictures nor sound to be found:
  // it is no recording that could be called silent.
  if (!facts || (facts->soundStreams == 0 && facts->videoStreams == 0)) return std::nullopt;
  if (facts->soundStreams == 0) return Start::never();
  auto reader = Platform::SoundReader::open(recording, Platform::MediaTime::make(0, 1));
  if (!reader) return std::nullopt;
  std::array<float, chunkFrames * Platform::SoundReader::channels> samples{};
  while (!stop.stop_requested()) {
    const auto chunk = (*reader)->next(samples);
    // Silent up to where the file could not be read on is not silent throughout.
    if (!chunk) return (*reader)->readFailure() ? std::nullopt : std::optional(Start::never());
    const auto count = static_cast<std::size_t>(chunk->frames) * Platform::SoundReader::channels;
    // std::max passes over a sample that is not a number as fmax does, but inline: a silent
    // recording is scanned whole.
    float loudest = 0;
    for (std::size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::fabs(samples[i]));
    if (loudest > loudEnough) return Start::at(chunk->time.seconds());
  }
  return std::nullopt;
}

std::optional<std::string> note(const std::optional<Start>& start) {
  if (!start) return std::nullopt;
  if (start->isNever()) {
    return "This recording has no sound. Before your next service, check that the sound meter "
           "moves.";
  }
  if (start->seconds() >= 10) {
    return "No sound until " + TrimRange::clock(start->seconds()) +
           ". The recording itself is silent before that.";
  }
  return std::nullopt;
}

}  // namespace Pellora::RecordingSound
