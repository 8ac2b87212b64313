#pragma once

#include <functional>
#include <variant>

#include "Platform/Base/Hash.h"
#include "StreamBase/SceneID.h"

namespace SceneCore {

// One layer stack of the show: a scene's, or the Holding slide's. The editor keys its
// selections and undo histories by it.
struct StackID {
  struct Scene {
    StreamBase::SceneID scene;
    bool operator==(const Scene&) const = default;
  };
  struct HoldingSlide {
    bool operator==(const HoldingSlide&) const = default;
  };

  std::variant<Scene, HoldingSlide> value;

  static StackID scene(StreamBase::SceneID id) { return {Scene{std::move(id)}}; }
  static StackID holdingSlide() { return {HoldingSlide{}}; }

  bool operator==(const StackID&) const = default;

  StreamBase::Json encode() const;
  static StackID decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::StackID> {
  std::size_t operator()(const SceneCore::StackID& stack) const noexcept {
    if (const auto* scene = std::get_if<SceneCore::StackID::Scene>(&stack.value)) {
      return Platform::hashFields(std::size_t{0}, scene->scene);
    }
    return Platform::hashFields(std::size_t{1});
  }
};
