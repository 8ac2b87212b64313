#pragma once

#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Json.h"

namespace StreamBase {
class Decoder;
}

namespace SupportKit {

// A date in the diagnostic records' JSON: seconds since 1 January 2001, a number. A date that
// is not finite cannot be written. For a field of a description (see StreamBase/Values/Describe.h):
// `field("time", &Change::time, SecondsSinceReferenceDate{})`.
struct SecondsSinceReferenceDate {
  static StreamBase::Json encode(Platform::Date date);
  static Platform::Date decode(const StreamBase::Decoder& decoder);
};

// The same, with a whole number of seconds written without a fraction, as the crash journal
// always has written its time.
struct WholeSecondsSinceReferenceDate : SecondsSinceReferenceDate {
  static StreamBase::Json encode(Platform::Date date);
};

}  // namespace SupportKit
