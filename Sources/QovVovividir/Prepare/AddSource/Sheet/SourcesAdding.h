#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "StreamBase/SceneID.h"
#include "Studio/Inputs/Choices/SourceChoice.h"
#include "Studio/Inputs/SavedInput.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// What the add-a-source wizard does to the church's catalogue and scenes. Main queue only.
namespace SourcesAdding {

// The saved inputs of the kind that the scene does not show yet, offered to add again as a
// layer; none when the wizard adds sources rather than layers, or the kind saves no input.
std::vector<Studio::SavedInput> existing(const Studio::Rig& rig,
                                         const std::optional<AddLayerSheet::Target>& layer,
                                         const std::optional<StreamBase::SceneID>& scene,
                                         AddKind kind);

// Puts the saved input, or a new graphic, into the target: the scene's own editor, else the
// scene the layer list shows. None when it was handed on (the scene itself may still refuse and
// say so on the rig's line); the sentence when there is no scene to put it in.
std::optional<std::string> addExisting(Studio::Rig& rig, const AddLayerSheet::Target& layer,
                                       const Studio::SavedInput& input);
std::optional<std::string> addGraphic(Studio::Rig& rig, const AddLayerSheet::Target& layer,
                                      SceneCore::GraphicKind kind);

// Saves the chosen sources in order, each under the name at its place, into those scenes. Each
// one saved leaves `chosen` and `names` at once, so that after a refusal the lists hold only
// what is still to add and pressing Add again goes on with it. The first refusal's sentence
// stops the run; none when every source was saved.
std::optional<std::string> addAll(Studio::Rig& rig, std::vector<Studio::SourceChoice>& chosen,
                                  std::vector<std::string>& names,
                                  const std::unordered_set<StreamBase::SceneID>& scenes);

}  // namespace SourcesAdding

}  // namespace QovVovividir
