#pragma once

#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/Values/SharedList.h"

namespace Studio {

// The first part, in the order of service, with a graphic of that kind among its own layers;
// none when no part has one.
const SceneCore::Scene* firstPartWith(const StreamBase::SharedList<SceneCore::Scene>& parts,
                                      SceneCore::GraphicKind kind);

}  // namespace Studio
