#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Files/Url.h"
#include "StreamBase/Values/SharedList.h"

namespace SceneCore {

// Picture files shown one after another, each for `seconds` (valid from 1), fading one into
// the next or cutting.
struct Slideshow {
  StreamBase::SharedList<Platform::Url> pictures;
  std::int64_t seconds = 0;
  bool fades = false;

  bool operator==(const Slideshow&) const = default;

  StreamBase::Json encode() const;
  static Slideshow decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Slideshow> {
  std::size_t operator()(const SceneCore::Slideshow& show) const noexcept {
    return Platform::hashFields(show.pictures, show.seconds, show.fades);
  }
};
