#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "SceneCore/Scene/Model/SceneTransition.h"
#include "SceneCore/Scene/Model/SourceSound.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// One scene of the show: a stack of layers, front first, with exactly one top-level layer that
// stands for the Holding slide, the graphics its graphic layers show, its sound per source and
// optionally its own transition.
struct Scene {
  StreamBase::SceneID id;
  // The name shown to the operator.
  std::string name;
  // Free text classifying the scene; this model gives it no meaning.
  std::string type;
  StreamBase::SharedList<Layer> layers;
  GraphicContents graphics;
  // At most one entry per source, in ascending order of the source's identity text.
  std::vector<SourceSound> sound;
  // The operator has said that this scene is meant to have no sound.
  bool silentOnPurpose = false;
  // Absent: the style that comes with the Take applies.
  std::optional<SceneTransition> transition;

  // A new, empty scene: only its Holding slide layer, hidden, over the whole canvas; no
  // graphics, no sound entries, no transition.
  static Scene newScene(StreamBase::SceneID id, std::string type, std::string name,
                        StreamBase::LayerID holdingSlideLayer);

  // The sources whose pictures the scene's layers draw, hidden ones and groups' included.
  std::unordered_set<StreamBase::SourceID> inputs() const;

  bool operator==(const Scene&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("id", &Scene::id), field("name", &Scene::name),
                                field("type", &Scene::type), field("layers", &Scene::layers),
                                field("graphics", &Scene::graphics), field("sound", &Scene::sound),
                                field("silentOnPurpose", &Scene::silentOnPurpose),
                                field("transition", &Scene::transition));
  }
};

}  // namespace SceneCore
