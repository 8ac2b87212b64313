#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Gain.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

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
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("delayMs", &Source::delayMs),
                                  field("cutsBackgroundNoise", &Source::cutsBackgroundNoise),
                                  field("evensOutVolume", &Source::evensOutVolume),
                                  field("mustBeHeard", &Source::mustBeHeard));
    }

    // Refuses a delay outside minDelayMs...maxDelayMs rather than clamping it.
    static Source decode(const StreamBase::Decoder& decoder);
  };

  // Applied to the whole program before the limiter.
  StreamBase::Gain master;
  std::map<StreamBase::SourceID, Source> sources;

  bool operator==(const SoundSettings&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("master", &SoundSettings::master),
                                field("sources", &SoundSettings::sources));
  }

  StreamBase::Json encode() const;
  static SoundSettings decode(const StreamBase::Decoder& decoder);
};

}  // namespace SoundKit
