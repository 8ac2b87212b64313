#pragma once

#include <functional>

#include "StreamBase/Coding/Json.h"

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

  Json encode() const;
  static Gain decode(const Decoder& decoder);
};

}  // namespace StreamBase

// The standard hash of a float gives 0 and -0 the same value, as equality needs.
template <>
struct std::hash<StreamBase::Gain> {
  std::size_t operator()(const StreamBase::Gain& gain) const noexcept {
    return std::hash<float>{}(gain.linear);
  }
};
