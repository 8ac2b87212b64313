#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Json.h"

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

  Json encode() const;
  static CanvasSize decode(const Decoder& decoder);
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::CanvasSize> {
  std::size_t operator()(const StreamBase::CanvasSize& size) const noexcept {
    return Platform::hashFields(size.width, size.height);
  }
};
