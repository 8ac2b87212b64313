// What the clap check makes of an analysis: the proposed delay and the operator's sentence.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "SoundKit/Chain/SoundSettings.h"
#include "Studio/Sound/ClapCheck.h"

namespace Studio {

namespace {

using SoundKit::SoundSettings;

int clampedDelay(std::int64_t delayMs) {
  return static_cast<int>(
      std::clamp<std::int64_t>(delayMs, SoundSettings::minDelayMs, SoundSettings::maxDelayMs));
}

}  // namespace

ClapCheck::Phase ClapCheck::result(const SoundKit::ClapResult& analysis, int currentMs) {
  switch (analysis.kind) {
    case SoundKit::ClapResult::Kind::measured: {
      const int offset = analysis.offsetMs;
      // Inside the together band the sentence says the delay stays, so it does: moving it by
      // the rounded offset would change a delay the operator was told is kept.
      const bool together = std::abs(static_cast<std::int64_t>(offset)) < togetherMs;
      const std::int64_t delay =
          together ? currentMs : std::int64_t{currentMs} - *analysis.roundedMs();
      return Phase::measured(offset, clampedDelay(delay));
    }
    case SoundKit::ClapResult::Kind::notHeard:
      return Phase::failed("I did not hear a clear clap.");
    case SoundKit::ClapResult::Kind::notSeen:
      return Phase::failed("I could not see the claps: is the camera pointed at you?");
    case SoundKit::ClapResult::Kind::disagreed:
      return Phase::failed("The claps did not agree: try again.");
  }
  return Phase::failed("The claps did not agree: try again.");
}

std::optional<std::string> ClapCheck::sentence(const Phase& phase) {
  switch (phase.kind()) {
    case Phase::Case::measured: {
      const std::int64_t offset = phase.offsetMs();
      const std::string delay = std::to_string(phase.delayMs());
      if (std::abs(offset) < togetherMs) {
        return "Sound and picture are together. The delay stays " + delay + " ms.";
      }
      if (offset < 0) {
        return "Sound is " + std::to_string(-offset) +
               " ms early compared with the picture. Set the delay to " + delay + " ms?";
      }
      const std::string late =
          "Sound is " + std::to_string(offset) + " ms late compared with the picture. ";
      // A late sound is brought forward no further than the shortest delay; there the offer
      // names the delay that Apply sets rather than a move it cannot make.
      if (phase.delayMs() <= SoundSettings::minDelayMs) {
        return late + "Set the delay to " + delay + " ms?";
      }
      return late + "Bring the sound " + std::to_string(offset) + " ms earlier?";
    }
    case Phase::Case::failed:
      return phase.sentence();
    case Phase::Case::listening:
    case Phase::Case::idle:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace Studio
