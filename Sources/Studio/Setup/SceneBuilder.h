#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "SceneCore/Scene/Model/SceneSetup.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "Studio/Setup/SetupAnswers.h"

// Pure functions that turn the operator's requests into scene edits. Each reads the show and
// returns operations for the caller to send in order through the program controller, whose
// reducer keeps its usual refusals; nothing here changes or saves the show.
namespace Studio::SceneBuilder {

using Operations = std::vector<SceneCore::SceneOperation>;
using Sources = std::unordered_set<StreamBase::SourceID>;
// Makes the identity of each new layer; a fresh upper-case UUID by default.
using LayerIDMaker = std::function<StreamBase::LayerID()>;

StreamBase::LayerID newLayerID();

// The graphic kinds a scene keeps when the church's switcher already shows its own words; the
// others would put the words on screen twice.
inline const std::unordered_set<SceneCore::GraphicKind> switcherKeeps{
    SceneCore::GraphicKind::countdown, SceneCore::GraphicKind::message};

// A graphic layer that would put words on screen a second time over the switcher's own.
bool doublesSwitcherWords(const SceneCore::Layer& layer);

// The starting show for the first-run answers: the starting order of service showing the
// answers' picture input, else the first camera, with the words the switcher already shows left
// out.
SceneCore::SceneSetup build(const SetupAnswers& answers,
                            const std::vector<StreamBase::SourceID>& cameras);

// The edits that make the show fit the answers: the picture input in place of the other cameras
// (unless each camera is switched here), and no graphics that would double the switcher's words.
Operations changes(const SceneCore::SceneSetup& show, const SetupAnswers& answers,
                   const Sources& cameras, const LayerIDMaker& id = newLayerID);

// Shows `source` wherever a scene's top-level layers show one of `old`: a scene that lacks it
// gets one filled, full-canvas layer where its first old camera stood, seen when any old one
// was; then the old camera layers go. Groups are neither searched nor changed.
Operations replacing(const Sources& old, const StreamBase::SourceID& source,
                     const SceneCore::SceneSetup& show, const LayerIDMaker& id = newLayerID);

// Adds a copy of `scene` as `as` named `named` at place `at` (absent: the end), its boxes in
// whole pixels of `canvas`. Groups and the Holding-slide layer are not copied (the new scene
// has its own), nor graphic layers' fit, which the reducer lets only pictures have, nor
// `sticky`, which no operation sets. Every lock comes last, so nothing is refused by it.
Operations copying(const SceneCore::Scene& scene, const StreamBase::SceneID& as,
                   const std::string& named, std::optional<std::int64_t> at,
                   StreamBase::CanvasSize canvas, const LayerIDMaker& id = newLayerID);

// Replaces every scene of the show with copies of `scenes`, in their order and under new ids:
// all copies are added before any old scene is removed, so the show is never empty meanwhile.
Operations resetting(const SceneCore::SceneSetup& show, const std::vector<SceneCore::Scene>& scenes,
                     StreamBase::CanvasSize canvas, const LayerIDMaker& id = newLayerID);

// Whether some scene shows one of the cameras, in groups too.
bool offersReplace(const SceneCore::SceneSetup& show, const Sources& cameras);

// In show order, the names of the scenes that show one of `pictures` not plugged in now.
std::vector<std::string> scenesMissing(const SceneCore::SceneSetup& show, const Sources& plugged,
                                       const Sources& pictures);

}  // namespace Studio::SceneBuilder
