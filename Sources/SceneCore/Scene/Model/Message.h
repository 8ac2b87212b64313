#pragma once

#include <functional>
#include <optional>
#include <string>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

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
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("heading", &Message::heading), field("line", &Message::line),
                                field("design", &Message::design));
  }
};

}  // namespace SceneCore
