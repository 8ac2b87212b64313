#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "SceneCore/Scene/Editing/Change.h"

namespace SceneCore {

// The edits of the scene list and of a scene's graphics, sound and transition. None records
// an undo step.

void setGraphics(Change& change, const GraphicContents& graphics, const StreamBase::SceneID& scene);
void addScene(Change& change, const StreamBase::SceneID& scene, const std::string& type,
              const std::string& name, const StreamBase::LayerID& holdingSlideLayer,
              std::optional<std::int64_t> at);
void removeScene(Change& change, const StreamBase::SceneID& scene);
void moveScene(Change& change, const StreamBase::SceneID& scene, std::int64_t to);
void setSound(Change& change, const SourceSound& sound, const StreamBase::SceneID& scene);
void setTransition(Change& change, const std::optional<SceneTransition>& transition,
                   const StreamBase::SceneID& scene);

}  // namespace SceneCore
