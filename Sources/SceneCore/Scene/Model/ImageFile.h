#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Base/Hash.h"
#include "Platform/Files/Url.h"
#include "StreamBase/Coding/Json.h"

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

  StreamBase::Json encode() const;
  static ImageFile decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::ImageFile> {
  std::size_t operator()(const SceneCore::ImageFile& image) const noexcept {
    return Platform::hashFields(image.file, image.width, image.height);
  }
};
