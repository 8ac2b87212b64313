#pragma once

#include <functional>
#include <variant>

#include "StreamBase/SceneID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// One layer stack of the show: a scene's, or the Holding slide's. The editor keys its
// selections and undo histories by it.
struct StackID {
  struct Scene {
    StreamBase::SceneID scene;
    bool operator==(const Scene&) const = default;
    static constexpr std::string_view caseName = "scene";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &Scene::scene));
    }
  };
  struct HoldingSlide {
    bool operator==(const HoldingSlide&) const = default;
    static constexpr std::string_view caseName = "holdingSlide";
    static constexpr auto description() { return StreamBase::describe(); }
  };

  std::variant<Scene, HoldingSlide> value;

  static StackID scene(StreamBase::SceneID id) { return {Scene{std::move(id)}}; }
  static StackID holdingSlide() { return {HoldingSlide{}}; }

  bool operator==(const StackID&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &StackID::value));
  }

  StreamBase::Json encode() const;
  static StackID decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
