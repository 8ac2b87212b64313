#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Base/ContainerHash.h"
#include "Platform/Files/Url.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"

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

  StreamBase::Json encode() const;
  static Countdown decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Countdown> {
  std::size_t operator()(const SceneCore::Countdown& countdown) const noexcept {
    return Platform::hashFields(countdown.ends, Platform::hashOptional(countdown.design),
                                Platform::hashOptional(countdown.backdrop));
  }
};
