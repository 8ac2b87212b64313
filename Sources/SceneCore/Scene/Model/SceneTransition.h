#pragma once

#include <functional>
#include <variant>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

// A scene's own way of being taken, in place of the style that comes with the Take.
struct SceneTransition {
  struct Cut {
    bool operator==(const Cut&) const = default;
    static constexpr std::string_view caseName = "cut";
    static constexpr auto description() { return StreamBase::describe(); }
  };
  // A fade of that many seconds, valid when finite and above 0.
  struct Fade {
    double seconds;
    bool operator==(const Fade&) const = default;
    static constexpr std::string_view caseName = "fade";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("seconds", &Fade::seconds));
    }
  };

  std::variant<Cut, Fade> value;

  static SceneTransition cut() { return {Cut{}}; }
  static SceneTransition fade(double seconds) { return {Fade{seconds}}; }

  // A cut, or a fade of finite seconds above 0.
  bool isValid() const;

  bool operator==(const SceneTransition&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &SceneTransition::value));
  }

  StreamBase::Json encode() const;
  static SceneTransition decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
