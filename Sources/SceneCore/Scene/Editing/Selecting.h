/*
 * Describes a change of selection as a value holding exactly one of four cases, two of which carry
 * a layer. The static functions build the cases, and `encode` and `decode` turn the value into
 * JSON and back.
 */
#pragma once

#include <functional>
#include <variant>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
// Declared only, which is enough for the reference parameter of `decode`; its definition is not
// needed by includers.
class Decoder;
}

namespace SceneCore {

// How a selecting operation changes a stack's selection.
struct Selecting {
  // That layer alone.
  struct Only {
    StreamBase::LayerID layer;
    bool operator==(const Only&) const = default;
    static constexpr std::string_view caseName = "only";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &Only::layer));
    }
  };
  // The layer added when it was not selected, taken out when it was.
  struct Toggle {
    StreamBase::LayerID layer;
    bool operator==(const Toggle&) const = default;
    static constexpr std::string_view caseName = "toggle";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &Toggle::layer));
    }
  };
  // The stack's visible, unlocked layers, front to back.
  struct All {
    bool operator==(const All&) const = default;
    static constexpr std::string_view caseName = "all";
    static constexpr auto description() { return StreamBase::describe(); }
  };
  // Carries no layer, so two values of this case are equal.
  struct None {
    bool operator==(const None&) const = default;
    static constexpr std::string_view caseName = "none";
    static constexpr auto description() { return StreamBase::describe(); }
  };

  // The first alternative is what a default-constructed value holds, so reordering the list
  // changes that default.
  std::variant<Only, Toggle, All, None> value;

  static Selecting only(StreamBase::LayerID layer) { return {Only{std::move(layer)}}; }
  static Selecting toggle(StreamBase::LayerID layer) { return {Toggle{std::move(layer)}}; }
  static Selecting all() { return {All{}}; }
  static Selecting none() { return {None{}}; }

  // The case counts as well as the layer: `only(a)` and `toggle(a)` differ.
  bool operator==(const Selecting&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &Selecting::value));
  }

  StreamBase::Json encode() const;
  static Selecting decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
