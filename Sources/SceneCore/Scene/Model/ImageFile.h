#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Files/Url.h"
#include "StreamBase/Coding/Json.h"
#include "StreamBase/Coding/UrlCodec.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

// One still picture file and its size in pixels (each valid from 1), which is also the size
// the picture is designed at.
struct ImageFile {
  Platform::Url file;
  std::int64_t width = 0;
  std::int64_t height = 0;

  bool operator==(const ImageFile&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("file", &ImageFile::file), field("width", &ImageFile::width),
                                field("height", &ImageFile::height));
  }
};

}  // namespace SceneCore
