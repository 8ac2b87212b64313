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

// A name strip: a person's name and their title. Empty texts are allowed.
struct LowerThird {
  std::string name;
  std::string title;
  // The identifier of the design to draw it with; absent when none is chosen.
  std::optional<std::string> design;

  bool operator==(const LowerThird&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("name", &LowerThird::name),
                                field("title", &LowerThird::title),
                                field("design", &LowerThird::design));
  }
};

}  // namespace SceneCore
