#include "StreamBase/Gain.h"

#include <cmath>
#include <limits>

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
  // A number beyond what a Float holds is as much out of range as a negative one.
  const double linear = decoder.decode<double>("linear");
  decoder.require(std::isfinite(linear) && linear >= 0 &&
                      linear <= static_cast<double>(std::numeric_limits<float>::max()),
                  refusal);
  return Gain(static_cast<float>(linear));
}

}  // namespace StreamBase
