#pragma once

#include <functional>
#include <optional>
#include <unordered_map>

#include "Platform/Time/MediaTime.h"
#include "StreamBase/Gain.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// What the program sound is made of: a gain for every input that is heard (an input without an
// entry is not heard) and, while a change of scene fades, the move to these gains. The
// producer compares plans and hands on only a changed one, so equality is part of the
// contract. Not saved.
struct MixPlan {
  // The move from the previous gains to these: from `start` on the host clock, over `seconds`.
  struct Ramp {
    Platform::MediaTime start;
    double seconds;

    bool operator==(const Ramp&) const = default;
    static constexpr auto description() {
      return describe(field("start", &Ramp::start), field("seconds", &Ramp::seconds));
    }
  };

  std::unordered_map<InputKey, Gain> gains;
  // Absent when the gains apply at once.
  std::optional<Ramp> ramp;

  // No gains and no ramp: nothing is heard. The engine starts from it.
  static const MixPlan silence;

  bool operator==(const MixPlan&) const = default;
  static constexpr auto description() {
    return describe(field("gains", &MixPlan::gains), field("ramp", &MixPlan::ramp));
  }
};

}  // namespace StreamBase
