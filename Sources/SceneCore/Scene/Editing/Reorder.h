/*
 * Describes a move of a layer within its stack as data: a variant of one small struct per kind of
 * move, built through the static functions and carried inside a reorder operation. The moves hold
 * no position numbers, so what a move amounts to depends on the stack at the time it is applied.
 * Applying it is left to the edit that receives it.
 */
#pragma once

#include <functional>
#include <variant>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
// Declaring the class is enough here, since decode only takes a reference to it.
class Decoder;
}

namespace SceneCore {

// Where a layer moves within its stack, front being the first place.
struct Reorder {
  struct Up {  // one place towards the front
    bool operator==(const Up&) const = default;
    static constexpr std::string_view caseName = "up";
    static constexpr auto description() { return StreamBase::describe(); }
  };
  struct Down {  // one place towards the back
    bool operator==(const Down&) const = default;
    static constexpr std::string_view caseName = "down";
    static constexpr auto description() { return StreamBase::describe(); }
  };
  struct Front {
    bool operator==(const Front&) const = default;
    static constexpr std::string_view caseName = "front";
    static constexpr auto description() { return StreamBase::describe(); }
  };
  struct Back {
    bool operator==(const Back&) const = default;
    static constexpr std::string_view caseName = "back";
    static constexpr auto description() { return StreamBase::describe(); }
  };
  // To the place that this layer holds.
  struct Onto {
    // An identity, not an index, so the target stays the same layer when others are added or
    // removed before the move is applied.
    StreamBase::LayerID layer;
    bool operator==(const Onto&) const = default;
    static constexpr std::string_view caseName = "onto";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &Onto::layer));
    }
  };

  // Up comes first, so a default-made Reorder is a move up, not an empty value.
  std::variant<Up, Down, Front, Back, Onto> value;

  static Reorder up() { return {Up{}}; }
  static Reorder down() { return {Down{}}; }
  static Reorder front() { return {Front{}}; }
  static Reorder back() { return {Back{}}; }
  static Reorder onto(StreamBase::LayerID layer) { return {Onto{std::move(layer)}}; }

  bool operator==(const Reorder&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &Reorder::value));
  }

  StreamBase::Json encode() const;
  static Reorder decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
