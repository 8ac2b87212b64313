/*
 * Runs one scene operation against a copy of the state and returns either the changed copy with
 * its events or a refusal. `perform` builds a Change, `apply` turns away operations held back by a
 * running gesture, `dispatch` hands the operation to the edit for its case, and the crop mode is
 * then checked against the result. The edits write to the state and events held in the Change, so
 * a thrown Refusal discards both together. Undo and redo go through `step`, which moves one entry
 * between the two lists of a stack's history.
 */
#include "SceneCore/Scene/Editing/Change.h"
#include "SceneCore/Scene/Editing/CropModeEdits.h"
#include "SceneCore/Scene/Editing/HoldingSlideEdits.h"
#include "SceneCore/Scene/Editing/LayerEdits.h"
#include "SceneCore/Scene/Editing/PlacementEdits.h"
#include "SceneCore/Scene/Editing/SceneListEdits.h"
#include "SceneCore/Scene/Model/UnicodeText.h"
#include "SceneCore/Scene/Pointer/CanvasPointerEdits.h"
#include "StreamBase/Values/Overloaded.h"

namespace SceneCore {

namespace {

using Operation = SceneOperation;

// There is no catch-all handler, so a new operation case fails to compile here until it gets its
// own lambda. `view` matters to the press case alone and may be empty.
void dispatch(Change& change, const Operation& operation, const std::optional<ViewMapping>& view) {
  std::visit(
      StreamBase::Overloaded{
          [&](const Operation::AddPictureCase& op) {
            addPicture(change, op.source, op.scene, op.id, op.fit, op.see);
          },
          [&](const Operation::AddGraphicCase& op) {
            addGraphic(change, op.kind, op.scene, op.id);
          },
          [&](const Operation::RemoveCase& op) { remove(change, op.layer, op.in); },
          [&](const Operation::DuplicateCase& op) { duplicate(change, op.layer, op.in, op.id); },
          [&](const Operation::RenameCase& op) { rename(change, op.layer, op.in, op.to); },
          [&](const Operation::LockCase& op) { lock(change, op.layer, op.in, op.locked); },
          [&](const Operation::SeeCase& op) { see(change, op.layer, op.in, op.seen); },
          [&](const Operation::ReorderCase& op) { reorder(change, op.layer, op.in, op.move); },
          [&](const Operation::UseWhatLiveHasCase& op) {
            useWhatLiveHas(change, op.into, op.from, op.id);
          },
          [&](const Operation::SetGraphicsCase& op) { setGraphics(change, op.graphics, op.scene); },
          [&](const Operation::AddSceneCase& op) {
            addScene(change, op.scene, op.type, op.name, op.holdingSlideLayer, op.at);
          },
          [&](const Operation::RemoveSceneCase& op) { removeScene(change, op.scene); },
          [&](const Operation::MoveSceneCase& op) { moveScene(change, op.scene, op.to); },
          [&](const Operation::RenameSceneCase& op) {
            // The name is trimmed before the scene is touched. The lambda holds this local by
            // reference, so it must run before the handler returns.
            const std::string name = trimmedOfWhiteSpace(op.to);
            change.changeScene(op.scene, [&name](Scene& scene) { scene.name = name; });
          },
          [&](const Operation::SetSceneTypeCase& op) {
            change.changeScene(op.scene, [&op](Scene& scene) { scene.type = op.type; });
          },
          [&](const Operation::SetSoundCase& op) { setSound(change, op.sound, op.scene); },
          [&](const Operation::SetTransitionCase& op) {
            setTransition(change, op.transition, op.scene);
          },
          [&](const Operation::SetSilentOnPurposeCase& op) {
            change.changeScene(op.scene,
                               [&op](Scene& scene) { scene.silentOnPurpose = op.silent; });
          },
          [&](const Operation::TypeCase& op) {
            typeBoxValue(change, op.field, op.value, op.layer, op.in);
          },
          [&](const Operation::CropCase& op) {
            crop(change, {op.left, op.top, op.right, op.bottom}, op.layer, op.in);
          },
          [&](const Operation::ShowPartCase& op) { showPart(change, op.crop, op.layer, op.in); },
          [&](const Operation::FitCase& op) { setFit(change, op.fit, op.layer, op.in); },
          [&](const Operation::SeeThroughBlackCase& op) {
            setSeeThroughBlack(change, op.on, op.layer, op.in);
          },
          [&](const Operation::PlaceCase& op) { place(change, op.spot, op.layer, op.in); },
          [&](const Operation::ResetCase& op) { reset(change, op.layer, op.in); },
          [&](const Operation::LayoutCase& op) { arrange(change, op.layout, op.in); },
          [&](const Operation::CropModeCase& op) {
            cropMode(change, op.layer, op.in,
                     {static_cast<double>(op.width), static_cast<double>(op.height)});
          },
          [&](const Operation::AddToHoldingSlideCase& op) {
            addToHoldingSlide(change, op.content, op.id);
          },
          [&](const Operation::SetHoldingContentCase& op) {
            setHoldingContent(change, op.content, op.layer);
          },
          [&](const Operation::ResetHoldingSlideCase&) { resetHoldingSlide(change); },
          [&](const Operation::SelectCase& op) { select(change, op.selecting, op.in); },
          [&](const Operation::PressCase& op) {
            press(change, op.point, op.modifiers, op.in, view);
          },
          [&](const Operation::DragCase& op) { drag(change, op.to, op.modifiers); },
          [&](const Operation::ReleaseCase&) { release(change); },
          [&](const Operation::CanvasCase& op) { setCanvas(change, op.size, op.busy); },
          [&](const Operation::UndoCase& op) { change.step(op.stack, true); },
          [&](const Operation::RedoCase& op) { change.step(op.stack, false); }},
      operation.value);
}

// The stack an undo or redo works on, if the operation is one.
const StackID* undoneStack(const Operation& operation) {
  // The returned pointer refers into the operation itself, so it is valid only as long as that
  // operation lives.
  if (const auto* undo = operation.as<Operation::UndoCase>()) return &undo->stack;
  if (const auto* redo = operation.as<Operation::RedoCase>()) return &redo->stack;
  return nullptr;
}

}  // namespace

// The method is const and the edits run on the copy inside `change`, so a refusal halfway through
// leaves the caller's state as it was. Only a Refusal is turned into an outcome; other exceptions
// pass on to the caller.
SceneOutcome SceneState::perform(const SceneOperation& operation,
                                 const std::optional<ViewMapping>& view) const {
  Change change(*this);
  try {
    change.apply(operation, view);
  } catch (Refusal refusal) {
    return SceneOutcome::refused(refusal);
  }
  // The comparison covers every field, including selections and histories, so an operation that
  // alters only the selection still counts as done. When the state ends up equal, events already
  // collected are dropped with the copy. It must come before the moves below, which empty
  // `change`.
  if (change.state == *this) return SceneOutcome::refused(Refusal::nothingChanged);
  return SceneOutcome::done(std::move(change.state), std::move(change.events));
}

void Change::apply(const SceneOperation& operation, const std::optional<ViewMapping>& view) {
  // Tested before dispatch, so a held-back operation changes nothing. What is held back depends on
  // the stack the gesture works on; without a gesture, no operation is stopped here.
  if (state.gesture && operation.isHeldBack(state.gesture->stack)) refuse(Refusal::dragging);
  dispatch(*this, operation, view);
  // Runs after the edit because it has to see the layers as the operation left them.
  leaveCropModeIfItsLayerChanged(operation);
}

// Trades the current layers and selection for the last step of one list and puts them on the
// other. With undo [A, B], redo [] and C showing, going back shows B and leaves undo [A], redo
// [C]; going forward again restores undo [A, B], redo [] and C.
void Change::step(const StackID& stack, bool back) {
  // Works on a copy of the history; a stack without an entry gets an empty one and is refused
  // below.
  History taken = state.histories_.contains(stack) ? state.histories_.at(stack) : History();
  StreamBase::SharedList<History::Step>& from = back ? taken.undo : taken.redo;
  StreamBase::SharedList<History::Step>& to = back ? taken.redo : taken.undo;
  if (from.empty()) refuse(Refusal::nothingChanged);
  // Copied out rather than referenced, because the next line removes this entry from its list.
  const History::Step restored = from.back();
  from.edit([](std::vector<History::Step>& steps) { steps.pop_back(); });
  // The layers and selection must be read before `setLayers` and `select` replace them; they form
  // the step that reverses this one, and `announce` compares against the same old layers.
  const StreamBase::SharedList<Layer> current = layers(stack);
  to.edit([&](std::vector<History::Step>& steps) {
    steps.push_back({current, state.selection(stack)});
  });
  // Both flags are read before `taken` is moved into the state, as its lists can't be relied on
  // afterwards. `from` and `to` refer into it too.
  const bool canUndo = !taken.undo.empty();
  const bool canRedo = !taken.redo.empty();
  state.histories_.insert_or_assign(stack, std::move(taken));
  state.setup.setLayers(restored.layers, stack);
  announce(stack, current, restored.layers);
  // The layers are already back at this point, so the restored selection names layers of the stack
  // it was recorded with.
  select(restored.selection, stack);
  events.push_back({SceneEvent::UndoAvailability{stack, canUndo, canRedo}});
}

void Change::leaveCropModeIfItsLayerChanged(const SceneOperation& operation) {
  if (!state.cropping) return;
  // An undo or redo on the cropped layer's own stack ends crop mode even if that layer is still
  // there and unlocked. One on another stack falls through to the check below.
  if (const StackID* stack = undoneStack(operation); stack && *stack == state.cropping->stack) {
    state.cropping.reset();
    return;
  }
  // Crop mode lasts only while its layer can be found and is unlocked, so removing the layer, its
  // scene or locking it ends the mode.
  const auto layer = state.layer(state.cropping->layer, state.cropping->stack);
  if (!layer || layer->locked) state.cropping.reset();
}

}  // namespace SceneCore
