#pragma once

#include <functional>
#include <string>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

// Text in one opaque colour and size, shown on the Holding slide. The colour components are
// valid from 0 to 1, the size when finite and above 0; nothing is checked when it is made.
struct Words {
  std::string text;
  double red = 0;
  double green = 0;
  double blue = 0;
  double size = 0;

  bool operator==(const Words&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("text", &Words::text), field("red", &Words::red),
                                field("green", &Words::green), field("blue", &Words::blue),
                                field("size", &Words::size));
  }
};

}  // namespace SceneCore
