#pragma once

#include <functional>
#include <variant>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Json.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

// A scene's own way of being taken, in place of the style that comes with the Take.
struct SceneTransition {
  struct Cut {
    bool operator==(const Cut&) const = default;
  };
  // A fade of that many seconds, valid when finite and above 0.
  struct Fade {
    double seconds;
    bool operator==(const Fade&) const = default;
  };

  std::variant<Cut, Fade> value;

  static SceneTransition cut() { return {Cut{}}; }
  static SceneTransition fade(double seconds) { return {Fade{seconds}}; }

  // A cut, or a fade of finite seconds above 0.
  bool isValid() const;

  bool operator==(const SceneTransition&) const = default;

  StreamBase::Json encode() const;
  static SceneTransition decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::SceneTransition> {
  std::size_t operator()(const SceneCore::SceneTransition& transition) const noexcept {
    if (const auto* fade = std::get_if<SceneCore::SceneTransition::Fade>(&transition.value)) {
      return Platform::hashFields(std::size_t{1}, fade->seconds);
    }
    return Platform::hashFields(std::size_t{0});
  }
};
