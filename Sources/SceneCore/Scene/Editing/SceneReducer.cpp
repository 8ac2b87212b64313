#include "SceneCore/Scene/Editing/Change.h"
#include "SceneCore/Scene/Editing/CropModeEdits.h"
#include "SceneCore/Scene/Editing/HoldingSlideEdits.h"
#include "SceneCore/Scene/Editing/LayerEdits.h"
#include "SceneCore/Scene/Editing/PlacementEdits.h"
#include "SceneCore/Scene/Editing/SceneListEdits.h"
#include "SceneCore/Scene/Model/UnicodeText.h"
#include "SceneCore/Scene/Pointer/CanvasPointerEdits.h"

namespace SceneCore {

namespace {

using Operation = SceneOperation;

void dispatch(Change& change, const Operation& operation, const std::optional<ViewMapping>& view) {
  std::visit(
      [&](const auto& op) {
        using Case = std::decay_t<decltype(op)>;
        if constexpr (std::is_same_v<Case, Operation::AddPictureCase>) {
          addPicture(change, op.source, op.scene, op.id, op.fit, op.see);
        } else if constexpr (std::is_same_v<Case, Operation::AddGraphicCase>) {
          addGraphic(change, op.kind, op.scene, op.id);
        } else if constexpr (std::is_same_v<Case, Operation::RemoveCase>) {
          remove(change, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::DuplicateCase>) {
          duplicate(change, op.layer, op.in, op.id);
        } else if constexpr (std::is_same_v<Case, Operation::RenameCase>) {
          rename(change, op.layer, op.in, op.to);
        } else if constexpr (std::is_same_v<Case, Operation::LockCase>) {
          lock(change, op.layer, op.in, op.locked);
        } else if constexpr (std::is_same_v<Case, Operation::SeeCase>) {
          see(change, op.layer, op.in, op.seen);
        } else if constexpr (std::is_same_v<Case, Operation::ReorderCase>) {
          reorder(change, op.layer, op.in, op.move);
        } else if constexpr (std::is_same_v<Case, Operation::UseWhatLiveHasCase>) {
          useWhatLiveHas(change, op.into, op.from, op.id);
        } else if constexpr (std::is_same_v<Case, Operation::SetGraphicsCase>) {
          setGraphics(change, op.graphics, op.scene);
        } else if constexpr (std::is_same_v<Case, Operation::AddSceneCase>) {
          addScene(change, op.scene, op.type, op.name, op.holdingSlideLayer, op.at);
        } else if constexpr (std::is_same_v<Case, Operation::RemoveSceneCase>) {
          removeScene(change, op.scene);
        } else if constexpr (std::is_same_v<Case, Operation::MoveSceneCase>) {
          moveScene(change, op.scene, op.to);
        } else if constexpr (std::is_same_v<Case, Operation::RenameSceneCase>) {
          const std::string name = trimmedOfWhiteSpace(op.to);
          change.changeScene(op.scene, [&name](Scene& scene) { scene.name = name; });
        } else if constexpr (std::is_same_v<Case, Operation::SetSceneTypeCase>) {
          change.changeScene(op.scene, [&op](Scene& scene) { scene.type = op.type; });
        } else if constexpr (std::is_same_v<Case, Operation::SetSoundCase>) {
          setSound(change, op.sound, op.scene);
        } else if constexpr (std::is_same_v<Case, Operation::SetTransitionCase>) {
          setTransition(change, op.transition, op.scene);
        } else if constexpr (std::is_same_v<Case, Operation::SetSilentOnPurposeCase>) {
          change.changeScene(op.scene, [&op](Scene& scene) { scene.silentOnPurpose = op.silent; });
        } else if constexpr (std::is_same_v<Case, Operation::TypeCase>) {
          typeBoxValue(change, op.field, op.value, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::CropCase>) {
          crop(change, {op.left, op.top, op.right, op.bottom}, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::ShowPartCase>) {
          showPart(change, op.crop, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::FitCase>) {
          setFit(change, op.fit, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::SeeThroughBlackCase>) {
          setSeeThroughBlack(change, op.on, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::PlaceCase>) {
          place(change, op.spot, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::ResetCase>) {
          reset(change, op.layer, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::LayoutCase>) {
          arrange(change, op.layout, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::CropModeCase>) {
          cropMode(change, op.layer, op.in,
                   {static_cast<double>(op.width), static_cast<double>(op.height)});
        } else if constexpr (std::is_same_v<Case, Operation::AddToHoldingSlideCase>) {
          addToHoldingSlide(change, op.content, op.id);
        } else if constexpr (std::is_same_v<Case, Operation::SetHoldingContentCase>) {
          setHoldingContent(change, op.content, op.layer);
        } else if constexpr (std::is_same_v<Case, Operation::ResetHoldingSlideCase>) {
          resetHoldingSlide(change);
        } else if constexpr (std::is_same_v<Case, Operation::SelectCase>) {
          select(change, op.selecting, op.in);
        } else if constexpr (std::is_same_v<Case, Operation::PressCase>) {
          press(change, op.point, op.modifiers, op.in, view);
        } else if constexpr (std::is_same_v<Case, Operation::DragCase>) {
          drag(change, op.to, op.modifiers);
        } else if constexpr (std::is_same_v<Case, Operation::ReleaseCase>) {
          release(change);
        } else if constexpr (std::is_same_v<Case, Operation::CanvasCase>) {
          setCanvas(change, op.size, op.busy);
        } else if constexpr (std::is_same_v<Case, Operation::UndoCase>) {
          change.step(op.stack, true);
        } else {
          static_assert(std::is_same_v<Case, Operation::RedoCase>);
          change.step(op.stack, false);
        }
      },
      operation.value);
}

// The stack an undo or redo works on, if the operation is one.
const StackID* undoneStack(const Operation& operation) {
  if (const auto* undo = operation.as<Operation::UndoCase>()) return &undo->stack;
  if (const auto* redo = operation.as<Operation::RedoCase>()) return &redo->stack;
  return nullptr;
}

}  // namespace

SceneOutcome SceneState::perform(const SceneOperation& operation,
                                 const std::optional<ViewMapping>& view) const {
  Change change(*this);
  try {
    change.apply(operation, view);
  } catch (Refusal refusal) {
    return SceneOutcome::refused(refusal);
  }
  if (change.state == *this) return SceneOutcome::refused(Refusal::nothingChanged);
  return SceneOutcome::done(std::move(change.state), std::move(change.events));
}

void Change::apply(const SceneOperation& operation, const std::optional<ViewMapping>& view) {
  if (state.gesture && operation.isHeldBack(state.gesture->stack)) refuse(Refusal::dragging);
  dispatch(*this, operation, view);
  leaveCropModeIfItsLayerChanged(operation);
}

void Change::step(const StackID& stack, bool back) {
  History taken = state.histories_.contains(stack) ? state.histories_.at(stack) : History();
  SharedList<History::Step>& from = back ? taken.undo : taken.redo;
  SharedList<History::Step>& to = back ? taken.redo : taken.undo;
  if (from.empty()) refuse(Refusal::nothingChanged);
  const History::Step restored = from.back();
  from.edit([](std::vector<History::Step>& steps) { steps.pop_back(); });
  const SharedList<Layer> current = layers(stack);
  to.edit([&](std::vector<History::Step>& steps) {
    steps.push_back({current, state.selection(stack)});
  });
  const bool canUndo = !taken.undo.empty();
  const bool canRedo = !taken.redo.empty();
  state.histories_.insert_or_assign(stack, std::move(taken));
  state.setup.setLayers(restored.layers, stack);
  announce(stack, current, restored.layers);
  select(restored.selection, stack);
  events.push_back({SceneEvent::UndoAvailability{stack, canUndo, canRedo}});
}

void Change::leaveCropModeIfItsLayerChanged(const SceneOperation& operation) {
  if (!state.cropping) return;
  if (const StackID* stack = undoneStack(operation); stack && *stack == state.cropping->stack) {
    state.cropping.reset();
    return;
  }
  const auto layer = state.layer(state.cropping->layer, state.cropping->stack);
  if (!layer || layer->locked) state.cropping.reset();
}

}  // namespace SceneCore
