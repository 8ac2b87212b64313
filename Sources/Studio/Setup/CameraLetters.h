#pragma once

#include <map>
#include <string>

#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/SourceID.h"

namespace Studio::CameraLetters {

using Letters = std::map<StreamBase::SourceID, std::string>;

// The letters to show beside a scene's layers and the live keys: all of them when the scene
// shows at least two lettered inputs, none otherwise, since one camera needs no telling apart.
Letters shown(const Letters& letters, const SceneCore::Scene* scene);

}  // namespace Studio::CameraLetters
