#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Json.h"
#include "StreamBase/Gain.h"
#include "StreamBase/SourceID.h"

namespace StreamBase {
class Decoder;
}

namespace SoundKit {

// The saved sound setup: the master gain of the program and, per source, its lip-sync delay
// and three switches. A source without an entry is mixed with no delay and every switch off.
struct SoundSettings {
  static constexpr int minDelayMs = -200;
  static constexpr int maxDelayMs = 1000;

  struct Source {
    // Positive delays the source (sound that arrives before the picture); negative reads it
    // ahead, as far as it arrives early enough.
    int delayMs;
    bool cutsBackgroundNoise;  // run the noise gate
    bool evensOutVolume;       // run the leveler
    bool mustBeHeard;          // warn when viewers cannot hear it

    // Clamps the delay into minDelayMs...maxDelayMs.
    Source(int delayMs, bool cutsBackgroundNoise, bool evensOutVolume, bool mustBeHeard);

    bool operator==(const Source&) const = default;

    StreamBase::Json encode() const;
    // Refuses a delay outside minDelayMs...maxDelayMs rather than clamping it.
    static Source decode(const StreamBase::Decoder& decoder);
  };

  // Applied to the whole program before the limiter.
  StreamBase::Gain master;
  std::map<StreamBase::SourceID, Source> sources;

  bool operator==(const SoundSettings&) const = default;

  StreamBase::Json encode() const;
  static SoundSettings decode(const StreamBase::Decoder& decoder);
};

}  // namespace SoundKit

template <>
struct std::hash<SoundKit::SoundSettings::Source> {
  std::size_t operator()(const SoundKit::SoundSettings::Source& source) const noexcept {
    return Platform::hashFields(source.delayMs, source.cutsBackgroundNoise, source.evensOutVolume,
                                source.mustBeHeard);
  }
};

template <>
struct std::hash<SoundKit::SoundSettings> {
  std::size_t operator()(const SoundKit::SoundSettings& settings) const noexcept;
};
