/*
 * Edits one fixed stack by reading the program controller's state afresh on each call and sending
 * each change as a scene operation that names stack_. sceneID decides between the two kinds of
 * stack: rows takes a different path for each, and addPicture and addGraphic do nothing unless the
 * stack is a scene's. Nothing read from the state is cached here, so a change shows in the next
 * call that reads the stack.
 */
#include "Studio/Layers/StackEditor.h"

#include <utility>

#include "Platform/Random/Uuid.h"

namespace Studio {

using SceneCore::SceneOperation;
using SceneCore::StackID;
using StreamBase::LayerID;

StackEditor::StackEditor(StackID stack, StreamEngine::ProgramController& controller,
                         StreamEngine::StreamEngine& engine, Send send, Say say,
                         std::optional<std::filesystem::path> library, Platform::FileSystem& files)
    : StackPlacing(controller, engine, std::move(send), std::move(say)),
      stack_(std::move(stack)),
      library_(std::move(library)),
      files_(files) {}

// The pointer leads into stack_, which is const, so it stays valid and keeps its value for as long
// as the editor lives. Null means that the stack is not a scene's.
const StreamBase::SceneID* StackEditor::sceneID() const {
  const auto* scene = std::get_if<StackID::Scene>(&stack_.value);
  return scene != nullptr ? &scene->scene : nullptr;
}

std::optional<SceneCore::Refusal> StackEditor::sendScene(SceneOperation operation) {
  return send_(sceneEdit(std::move(operation)));
}

// --- Reading the stack -----------------------------------------------------------------------

StreamBase::SharedList<SceneCore::Layer> StackEditor::layers() const {
  // A stack that can no longer be found reads as an empty list, so rows and editedBoxes need no
  // case of their own for it.
  return state().scenes.setup.layers(stack_).value_or(StreamBase::SharedList<SceneCore::Layer>{});
}

std::vector<LayerItem> StackEditor::rows(const LayerItems::Names& names,
                                         const LayerItems::Cameras& cameras,
                                         const LayerItems::Letters& letters) const {
  if (const StreamBase::SceneID* scene = sceneID()) {
    return LayerItems::rows(state(), LayerListing::next(*scene), names, cameras, letters);
  }
  return LayerItems::holdingRows(layers());
}

bool StackEditor::canUndo() const { return state().scenes.canUndo(stack_); }

bool StackEditor::canRedo() const { return state().scenes.canRedo(stack_); }

std::optional<StreamBase::Crop> StackEditor::crop(const LayerID& layer) const {
  const std::optional<SceneCore::Layer> found = layerIn(stack_, layer);
  // None therefore has two meanings, a missing layer and a layer without a crop; a caller that
  // must tell them apart has to look the layer up itself.
  if (!found) return std::nullopt;
  return found->crop;
}

std::vector<PlacingLayers::EditedBox> StackEditor::editedBoxes() const {
  return seenBoxes(layers(), canvasSize());
}

// --- Changing the stack ----------------------------------------------------------------------

void StackEditor::eye(const LayerID& layer, bool seen) {
  sendScene({SceneOperation::SeeCase{layer, stack_, seen}});
}

void StackEditor::undo() { sendScene({SceneOperation::UndoCase{stack_}}); }

void StackEditor::redo() { sendScene({SceneOperation::RedoCase{stack_}}); }

void StackEditor::layout(SceneCore::Layout layout) {
  sendScene({SceneOperation::LayoutCase{layout, stack_}});
}

void StackEditor::addPicture(const StreamBase::SourceID& source, bool isCamera) {
  const StreamBase::SceneID* scene = sceneID();
  if (scene == nullptr) return;
  // The identity is made once and serves both sends: the second one happens only after the first
  // was refused, so the two never compete for it.
  SceneOperation::AddPictureCase add{source, *scene, LayerID(Platform::newUuidText()),
                                     isCamera ? StreamBase::Fit::fill : StreamBase::Fit::fit, true};
  // Only this one refusal leads to a second try. Acceptance ends here, and so does any other
  // refusal, which hiding the picture is not expected to cure.
  if (sendScene({add}) != SceneCore::Refusal::tooManyPictures) return;
  // The scene shows all the pictures it may: the new one comes in hidden, and that accepted
  // send clears the refusal's message again.
  add.see = false;
  sendScene({add});
}

void StackEditor::addGraphic(SceneCore::GraphicKind kind) {
  const StreamBase::SceneID* scene = sceneID();
  if (scene == nullptr) return;
  sendScene({SceneOperation::AddGraphicCase{kind, *scene, LayerID(Platform::newUuidText())}});
}

}  // namespace Studio
