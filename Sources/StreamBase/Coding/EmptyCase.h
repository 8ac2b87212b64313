#pragma once

#include "StreamBase/Coding/Decoder.h"

namespace StreamBase {

// Reads the payload of an enumeration case without values: it must be an object, whose members
// are not read. Anything else is refused like any value of the wrong type (opening a member of
// it is what checks that it is an object).
inline void readEmptyCase(const StreamBase::Decoder& payload) { (void)payload.ifPresent(""); }

}  // namespace StreamBase
