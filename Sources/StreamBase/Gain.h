#pragma once

#include <functional>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

class Decoder;

// A linear factor by which sound samples are multiplied: 1 leaves them unchanged, values above
// 1 amplify, 0 silences. Gains compare as numbers, so -0 equals 0 (and hashes like it).
struct Gain {
  float linear;

  // Finite and 0 or more (the program stops otherwise).
  explicit Gain(float linear);

  static const Gain silent;
  static const Gain unity;

  bool operator==(const Gain&) const = default;
  static constexpr auto description() { return describe(field("linear", &Gain::linear)); }

  static Gain decode(const Decoder& decoder);
};

}  // namespace StreamBase
