#pragma once

#include <cstdint>
#include <string>

#include "StreamBase/Coding/Decoder.h"

namespace CountdownDesigns {

// A colour that may change for the last seconds: `normal` while 2 or more seconds remain, `last`
// at 1 and 0. Written as one colour string (both alike) or as an array of exactly two.
struct Paint {
  std::string normal;
  std::string last;

  const std::string& at(std::int64_t remaining) const { return remaining >= 2 ? normal : last; }

  static Paint decode(const StreamBase::Decoder& decoder);
  friend bool operator==(const Paint&, const Paint&) = default;
};

}  // namespace CountdownDesigns
