#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "SceneCore/Scene/Model/HoldingSlide.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The whole show: the scenes in the order of service and the Holding slide. A value like its
// parts: holders replace it whole, and copies share their lists until one of them changes.
// Nothing checks the rules on construction; brokenInvariant names the first one broken.
struct SceneSetup {
  StreamBase::SharedList<Scene> scenes;
  HoldingSlide holdingSlide;

  // The first scene with that identity, or null when none has it. The pointer reads this
  // setup and is good until the setup changes.
  const Scene* scene(const StreamBase::SceneID& id) const;

  // The layers of that stack: the Holding slide's always, a scene's when a scene has the id.
  std::optional<StreamBase::SharedList<Layer>> layers(const StackID& stack) const;
  // Replaces the layers of that stack; does nothing for a scene id that no scene has. No rule
  // is checked.
  void setLayers(StreamBase::SharedList<Layer> layers, const StackID& stack);

  // Every layer identity used anywhere in the setup, group children included.
  std::unordered_set<StreamBase::LayerID> layerIDs() const;

  // The sentence of the first broken rule, absent when the setup is valid. The Holding slide
  // is checked first, then each scene in order; a layer identity must be unique across all
  // stacks, group children included.
  std::optional<std::string> brokenInvariant() const;

  bool operator==(const SceneSetup&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("scenes", &SceneSetup::scenes),
                                field("holdingSlide", &SceneSetup::holdingSlide));
  }
};

}  // namespace SceneCore
