#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Json.h"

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

  StreamBase::Json encode() const;
  static Words decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Words> {
  std::size_t operator()(const SceneCore::Words& words) const noexcept {
    return Platform::hashFields(words.text, words.red, words.green, words.blue, words.size);
  }
};
