#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

Json Codec<float>::encode(float value) {
  if (!std::isfinite(value)) return finiteNumber(static_cast<double>(value));
  // The shortest text that reads back as this float, taken as the double it names.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text - 1, value);
  *written.ptr = '\0';
  return Json(std::strtod(text, nullptr));
}

float Codec<float>::decode(const Decoder& decoder) {
  const double value = decoder.number();
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    decoder.fail(DecodingError::Kind::dataCorrupted,
                 "Parsed JSON number <" + decoder.json().dump() + "> does not fit in Float.");
  }
  return static_cast<float>(value);
}

}  // namespace StreamBase
