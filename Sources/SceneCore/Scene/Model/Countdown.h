#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Files/Url.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "StreamBase/Coding/UrlCodec.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// A scene's countdown.
struct Countdown {
  CountdownEnd ends;
  // A design of the countdown design catalogue: present, the countdown fills the screen;
  // absent, the plain countdown in its own 700 x 300 box.
  std::optional<std::string> design;
  // A picture file drawn behind the countdown.
  std::optional<Platform::Url> backdrop;

  bool operator==(const Countdown&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("ends", &Countdown::ends),
                                field("design", &Countdown::design),
                                field("backdrop", &Countdown::backdrop));
  }
};

}  // namespace SceneCore
