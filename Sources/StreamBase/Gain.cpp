#include "StreamBase/Gain.h"

#include <cmath>

#include "Platform/Base/Precondition.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

namespace {

constexpr const char* refusal = "a gain is a finite multiplier, zero or more";

bool isGain(float linear) { return std::isfinite(linear) && linear >= 0; }

}  // namespace

const Gain Gain::silent{0};
const Gain Gain::unity{1};

Gain::Gain(float linear_) : linear(linear_) { TESSARY_PRECONDITION(isGain(linear_), refusal); }

Gain Gain::decode(const Decoder& decoder) {
  const auto [linear] = decodeMembers<Gain>(decoder);
  decoder.require(isGain(linear), refusal);
  return Gain(linear);
}

}  // namespace StreamBase
