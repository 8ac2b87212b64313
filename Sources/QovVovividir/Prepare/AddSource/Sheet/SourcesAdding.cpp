/*
 * Carries out the wizard's additions, either through a scene's own stack editor or through the
 * rig's input actions. The adding functions answer nothing when the work was handed on and a
 * sentence to show when it was refused. A target that names a scene goes straight to that scene's
 * editor; any other target is resolved against the rig's layer listing, read at the moment of the
 * call.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAdding.h"

#include <algorithm>
#include <variant>

#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir::SourcesAdding {

namespace {

using Scene = AddLayerSheet::Target::Scene;

// The scene the layer list shows, or the sentence saying there is none.
std::optional<std::string> noListedScene(const Studio::LayerListing& listing) {
  // Nullopt means that a scene is listed and the caller may go on with this listing.
  if (listing.kind() != Studio::LayerListing::Case::none) return std::nullopt;
  return std::string(Studio::InputActions::noNextSentence);
}

}  // namespace

std::vector<Studio::SavedInput> existing(const Studio::Rig& rig,
                                         const std::optional<AddLayerSheet::Target>& layer,
                                         const std::optional<StreamBase::SceneID>& scene,
                                         AddKind kind) {
  const std::optional<Studio::SavedInput::Kind> input = AddKinds::input(kind);
  if (!layer || !input) return {};
  std::vector<Studio::SavedInput> offered = rig.inputs().toAdd(scene);
  // What the rig offers for the scene can be of another kind than the card picked in the wizard,
  // so it is narrowed here.
  std::erase_if(offered, [&](const Studio::SavedInput& each) { return each.kind != *input; });
  return offered;
}

std::optional<std::string> addExisting(Studio::Rig& rig, const AddLayerSheet::Target& layer,
                                       const Studio::SavedInput& input) {
  const bool isCamera = input.kind == Studio::SavedInput::Kind::camera;
  if (const auto* scene = std::get_if<Scene>(&layer.value)) {
    scene->editor->addPicture(input.source(), isCamera);
    return std::nullopt;
  }
  // The listing is read once, and the one tested for a scene is the one passed on.
  const Studio::LayerListing listing = rig.listing();
  if (auto sentence = noListedScene(listing)) return sentence;
  rig.inputs().add(input.source(), listing);
  return std::nullopt;
}

std::optional<std::string> addGraphic(Studio::Rig& rig, const AddLayerSheet::Target& layer,
                                      SceneCore::GraphicKind kind) {
  if (const auto* scene = std::get_if<Scene>(&layer.value)) {
    scene->editor->addGraphic(kind);
    return std::nullopt;
  }
  const Studio::LayerListing listing = rig.listing();
  if (auto sentence = noListedScene(listing)) return sentence;
  rig.inputs().addGraphic(kind, listing);
  return std::nullopt;
}

std::optional<std::string> addAll(Studio::Rig& rig, std::vector<Studio::SourceChoice>& chosen,
                                  std::vector<std::string>& names,
                                  const std::unordered_set<StreamBase::SceneID>& scenes) {
  // Both lists shrink from the front together, so the front name belongs to the front source. A
  // refusal returns before the erases: with three chosen and the second refused, the first has
  // left both lists and the second stands in front with its name.
  while (!chosen.empty() && !names.empty()) {
    if (auto sentence = rig.inputs().add(chosen.front(), names.front(), scenes)) return sentence;
    chosen.erase(chosen.begin());
    names.erase(names.begin());
  }
  return std::nullopt;
}

}  // namespace QovVovividir::SourcesAdding
