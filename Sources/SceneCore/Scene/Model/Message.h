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

// A message: a heading and a second line, which may be empty.
struct Message {
  std::string heading;
  std::string line;
  // The identifier of the design to draw it with; absent when none is chosen.
  std::optional<std::string> design;

  bool operator==(const Message&) const = default;

  StreamBase::Json encode() const;
  static Message decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Message> {
  std::size_t operator()(const SceneCore::Message& value) const noexcept {
    return Platform::hashFields(value.heading, value.line, Platform::hashOptional(value.design));
  }
};
