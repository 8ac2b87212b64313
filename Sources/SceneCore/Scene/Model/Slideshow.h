#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Files/Url.h"
#include "StreamBase/Coding/UrlCodec.h"
#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/SharedList.h"

namespace SceneCore {

// Picture files shown one after another, each for `seconds` (valid from 1), fading one into
// the next or cutting.
struct Slideshow {
  StreamBase::SharedList<Platform::Url> pictures;
  std::int64_t seconds = 0;
  bool fades = false;

  bool operator==(const Slideshow&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("pictures", &Slideshow::pictures),
                                field("seconds", &Slideshow::seconds),
                                field("fades", &Slideshow::fades));
  }
};

}  // namespace SceneCore
