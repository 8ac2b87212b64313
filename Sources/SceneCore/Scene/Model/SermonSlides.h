#pragma once

#include <functional>

#include "Platform/Files/Url.h"
#include "StreamBase/Coding/UrlCodec.h"
#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/SharedList.h"

namespace SceneCore {

// A scene's sermon slides: one picture file per page, in page order, counted from 0.
struct SermonSlides {
  StreamBase::SharedList<Platform::Url> files;

  bool operator==(const SermonSlides&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("files", &SermonSlides::files));
  }
};

}  // namespace SceneCore
