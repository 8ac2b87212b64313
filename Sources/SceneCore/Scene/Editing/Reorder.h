#pragma once

#include <functional>
#include <variant>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Json.h"
#include "StreamBase/LayerID.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

// Where a layer moves within its stack, front being the first place.
struct Reorder {
  struct Up {  // one place towards the front
    bool operator==(const Up&) const = default;
  };
  struct Down {  // one place towards the back
    bool operator==(const Down&) const = default;
  };
  struct Front {
    bool operator==(const Front&) const = default;
  };
  struct Back {
    bool operator==(const Back&) const = default;
  };
  // To the place that this layer holds.
  struct Onto {
    StreamBase::LayerID layer;
    bool operator==(const Onto&) const = default;
  };

  std::variant<Up, Down, Front, Back, Onto> value;

  static Reorder up() { return {Up{}}; }
  static Reorder down() { return {Down{}}; }
  static Reorder front() { return {Front{}}; }
  static Reorder back() { return {Back{}}; }
  static Reorder onto(StreamBase::LayerID layer) { return {Onto{std::move(layer)}}; }

  bool operator==(const Reorder&) const = default;

  StreamBase::Json encode() const;
  static Reorder decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Reorder> {
  std::size_t operator()(const SceneCore::Reorder& reorder) const noexcept {
    if (const auto* onto = std::get_if<SceneCore::Reorder::Onto>(&reorder.value)) {
      return Platform::hashFields(reorder.value.index(), onto->layer);
    }
    return Platform::hashFields(reorder.value.index());
  }
};
