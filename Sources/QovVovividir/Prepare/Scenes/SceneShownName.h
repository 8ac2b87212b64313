#pragma once

#include <QString>

#include "SceneCore/Scene/Model/Scene.h"

namespace QovVovividir {

// A scene as the wizard names it: its name, or its type while it has none.
inline QString sceneShownName(const SceneCore::Scene& scene) {
  return QString::fromStdString(scene.name.empty() ? scene.type : scene.name);
}

}  // namespace QovVovividir
