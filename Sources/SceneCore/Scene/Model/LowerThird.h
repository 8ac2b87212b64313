#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/Coding/Json.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

// A name strip: a person's name and their title. Empty texts are allowed.
struct LowerThird {
  std::string name;
  std::string title;
  // The identifier of the design to draw it with; absent when none is chosen.
  std::optional<std::string> design;

  bool operator==(const LowerThird&) const = default;

  StreamBase::Json encode() const;
  static LowerThird decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::LowerThird> {
  std::size_t operator()(const SceneCore::LowerThird& value) const noexcept {
    return Platform::hashFields(value.name, value.title, Platform::hashOptional(value.design));
  }
};
