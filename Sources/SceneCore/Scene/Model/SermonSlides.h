#pragma once

#include <functional>

#include "Platform/Files/Url.h"
#include "StreamBase/Values/SharedList.h"

namespace SceneCore {

// A scene's sermon slides: one picture file per page, in page order, counted from 0.
struct SermonSlides {
  StreamBase::SharedList<Platform::Url> files;

  bool operator==(const SermonSlides&) const = default;

  StreamBase::Json encode() const;
  static SermonSlides decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::SermonSlides> {
  std::size_t operator()(const SceneCore::SermonSlides& slides) const noexcept {
    return Platform::hashOf(slides.files);
  }
};
