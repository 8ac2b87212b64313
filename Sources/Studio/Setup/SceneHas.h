#pragma once

#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/Scene.h"

namespace Studio {

// Whether one of the scene's own layers shows the graphic of that kind. Only the top-level
// layers count: a graphic inside a group does not make the part one that shows it, so the name
// on screen, the countdown and the slides are found and set only where the operator put them.
bool has(const SceneCore::Scene& scene, SceneCore::GraphicKind kind);

}  // namespace Studio
