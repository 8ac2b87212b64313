#pragma once

#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/SceneID.h"

namespace Studio {
class SundayActions;
}  // namespace Studio

namespace QovVovividir {

// The part of that id in the order of service now; null when the show holds none. It points
// into the program's state now: the next operation may replace it.
const SceneCore::Scene* sundayPart(const Studio::SundayActions& sunday,
                                   const StreamBase::SceneID& id);

}  // namespace QovVovividir
