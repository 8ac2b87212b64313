#pragma once

#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

// A date inside a JSON value, as the service log writes one and the after-service reader
// expects it: ISO 8601 text in UTC with whole seconds, "2025-01-05T10:15:30Z" (a fraction of a
// second is cut off, toward the past). Reading takes exactly that form. A date that is not
// finite, or lies outside the years 1 to 9999, cannot be written. (The crash journal keeps its
// own form of a time: seconds since the reference date, written by the entry itself.)
template <>
struct Codec<Platform::Date> {
  static Json encode(Platform::Date date);
  static Platform::Date decode(const Decoder& decoder);
};

}  // namespace StreamBase
