#pragma once

#include <functional>

#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// A size in pixels, in double precision. Any number is representable, also negative and
// non-finite ones; sizes compare as numbers (0 equals -0).
struct PixelSize {
  double width;
  double height;

  bool operator==(const PixelSize&) const = default;
  static constexpr auto description() {
    return describe(field("width", &PixelSize::width), field("height", &PixelSize::height));
  }
};

}  // namespace StreamBase
