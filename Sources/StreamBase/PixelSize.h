#pragma once

#include <functional>

#include "Platform/Base/Hash.h"

namespace StreamBase {

// A size in pixels, in double precision. Any number is representable, also negative and
// non-finite ones; sizes compare as numbers (0 equals -0).
struct PixelSize {
  double width;
  double height;

  bool operator==(const PixelSize&) const = default;
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::PixelSize> {
  std::size_t operator()(const StreamBase::PixelSize& size) const noexcept {
    return Platform::hashFields(size.width, size.height);
  }
};
