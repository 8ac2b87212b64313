#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/SceneSetup.h"
#include "StreamBase/SourceID.h"

// The starting order of service of a church that has never built one: nine scenes, one for each
// part of an ordinary Sunday service, and a Holding slide.
namespace Studio::StartingSetup {

// One part of the order: its name, which is also its scene's name and type, and the graphic
// layers its scene starts with, front first.
struct Entry {
  std::string type;
  std::vector<SceneCore::GraphicKind> graphics;
};

// The nine parts, in service order.
const std::vector<Entry>& order();

// The whole starting show, each scene showing `camera` when one is given. The same camera gives
// an equal show, ids included.
SceneCore::SceneSetup make(const std::optional<StreamBase::SourceID>& camera);

}  // namespace Studio::StartingSetup
