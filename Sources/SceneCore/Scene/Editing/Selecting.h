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

// How a selecting operation changes a stack's selection.
struct Selecting {
  // That layer alone.
  struct Only {
    StreamBase::LayerID layer;
    bool operator==(const Only&) const = default;
  };
  // The layer added when it was not selected, taken out when it was.
  struct Toggle {
    StreamBase::LayerID layer;
    bool operator==(const Toggle&) const = default;
  };
  // The stack's visible, unlocked layers, front to back.
  struct All {
    bool operator==(const All&) const = default;
  };
  struct None {
    bool operator==(const None&) const = default;
  };

  std::variant<Only, Toggle, All, None> value;

  static Selecting only(StreamBase::LayerID layer) { return {Only{std::move(layer)}}; }
  static Selecting toggle(StreamBase::LayerID layer) { return {Toggle{std::move(layer)}}; }
  static Selecting all() { return {All{}}; }
  static Selecting none() { return {None{}}; }

  bool operator==(const Selecting&) const = default;

  StreamBase::Json encode() const;
  static Selecting decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Selecting> {
  std::size_t operator()(const SceneCore::Selecting& selecting) const noexcept {
    if (const auto* only = std::get_if<SceneCore::Selecting::Only>(&selecting.value)) {
      return Platform::hashFields(selecting.value.index(), only->layer);
    }
    if (const auto* toggle = std::get_if<SceneCore::Selecting::Toggle>(&selecting.value)) {
      return Platform::hashFields(selecting.value.index(), toggle->layer);
    }
    return Platform::hashFields(selecting.value.index());
  }
};
