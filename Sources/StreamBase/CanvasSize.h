#pragma once

#include <cstdint>
#include <functional>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

class Decoder;

// The size of the program picture in pixels.
struct CanvasSize {
  std::int64_t width;
  std::int64_t height;

  // Both at least 1 (the program stops otherwise).
  CanvasSize(std::int64_t width, std::int64_t height);

  static const CanvasSize hd;

  bool operator==(const CanvasSize&) const = default;
  static constexpr auto description() {
    return describe(field("width", &CanvasSize::width), field("height", &CanvasSize::height));
  }

  static CanvasSize decode(const Decoder& decoder);
};

}  // namespace StreamBase
