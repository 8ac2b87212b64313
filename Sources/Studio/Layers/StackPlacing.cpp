/*
 * Carries out layer controls and canvas gestures on whichever stack the subclass names:
 * editedStack serves the layer, placing and graphics operations, placingStack serves presses and
 * cropping. Either may answer none, and then reads give an empty answer and these changes send
 * nothing. Answers are read from the controller's state at each call. Changes go out through
 * send_, mostly by way of sendOnEdited, except for press, which calls the controller itself
 * because it must pass the view mapping along.
 */
#include "Studio/Layers/StackPlacing.h"

#include <algorithm>
#include <utility>

#include "Platform/Random/Uuid.h"
#include "Studio/Layers/CropStart.h"

namespace Studio {

using SceneCore::SceneOperation;
using SceneCore::StackID;
using StreamBase::LayerID;

StackPlacing::StackPlacing(StreamEngine::ProgramController& controller,
                           StreamEngine::StreamEngine& engine, Send send, Say say)
    : controller_(controller), engine_(engine), send_(std::move(send)), say_(std::move(say)) {}

// Null when there is no edited stack, when that stack is not a scene's, or when the lookup finds
// no scene. The graphics methods all start here, so on the Holding slide they read as none and
// change nothing.
const SceneCore::Scene* StackPlacing::editedScene() const {
  const std::optional<StackID> stack = editedStack();
  if (!stack) return nullptr;
  const auto* scene = std::get_if<StackID::Scene>(&stack->value);
  return scene != nullptr ? state().scenes.setup.scene(scene->scene) : nullptr;
}

// Takes an optional stack so that callers can pass editedStack() or placingStack() straight in; no
// stack and no such layer both come back as none.
std::optional<SceneCore::Layer> StackPlacing::layerIn(const std::optional<StackID>& stack,
                                                      const LayerID& layer) const {
  if (!stack) return std::nullopt;
  return state().scenes.layer(layer, *stack);
}

// The edit is called at once, before this returns, and is not kept, which is why the callers'
// lambdas may capture their arguments by reference. The stack is asked for once, so the check and
// the operation concern the same one.
void StackPlacing::sendOnEdited(const std::function<SceneOperation(const StackID&)>& edit) {
  if (const std::optional<StackID> stack = editedStack()) send_(sceneEdit(edit(*stack)));
}

// --- The layers ----------------------------------------------------------------------------------

std::optional<LayerID> StackPlacing::selected() const {
  const std::optional<StackID> stack = editedStack();
  if (!stack) return std::nullopt;
  return state().scenes.selection(*stack).primary();
}

void StackPlacing::select(const std::optional<LayerID>& layer) {
  sendOnEdited([&](const StackID& stack) {
    // Selecting none is still sent as an operation, because clearing the selection is a change of
    // the stack's state like any other.
    return SceneOperation{SceneOperation::SelectCase{
        layer ? SceneCore::Selecting::only(*layer) : SceneCore::Selecting::none(), stack}};
  });
}

void StackPlacing::lock(const LayerID& layer, bool locked) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::LockCase{layer, stack, locked}};
  });
}

void StackPlacing::remove(const LayerID& layer) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::RemoveCase{layer, stack}};
  });
}

void StackPlacing::reorder(const LayerID& layer, const SceneCore::Reorder& move) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::ReorderCase{layer, stack, move}};
  });
}

void StackPlacing::move(const LayerID& layer, std::int64_t slot,
                        const std::vector<LayerID>& order) {
  // Two overloads work together here: the one with three arguments turns the slot into a move, or
  // none when nothing would change, and the one with two sends that move.
  if (const std::optional<SceneCore::Reorder> move = reorder(layer, slot, order)) {
    reorder(layer, *move);
  }
}

void StackPlacing::duplicate(const LayerID& layer) {
  sendOnEdited([&](const StackID& stack) {
    // The copy's identity is made here and travels inside the operation, so each call asks for a
    // different new layer.
    return SceneOperation{
        SceneOperation::DuplicateCase{layer, stack, LayerID(Platform::newUuidText())}};
  });
}

void StackPlacing::rename(const LayerID& layer, const std::string& name) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::RenameCase{layer, stack, name}};
  });
}

// Turns a slot between rows into the row position the layer ends at. With rows A, B, C, D, moving
// A to slot 2 gives target 1, so A goes onto B and the order becomes B, A, C, D. Slots 0 and 1
// both give target 0, where A already stands, and so answer none. Slot 4 gives target 3, the back.
std::optional<SceneCore::Reorder> StackPlacing::reorder(const LayerID& layer, std::int64_t slot,
                                                        const std::vector<LayerID>& order) {
  const auto found = std::find(order.begin(), order.end(), layer);
  // A layer missing from the rows shown has no place to move from, so it yields no move. Past this
  // line the order holds at least one row, which keeps size() - 1 below from wrapping.
  if (found == order.end()) return std::nullopt;
  const auto index = static_cast<std::int64_t>(found - order.begin());
  // The row's own place is taken out first.
  const std::int64_t target = index < slot ? slot - 1 : slot;
  // Compared without sign, so that a slot before the first row lies outside too.
  if (target == index || static_cast<std::uint64_t>(target) >= order.size()) return std::nullopt;
  // With a single row neither end is reached: its only valid target is 0, which is its own index
  // and has been answered above.
  if (target == 0) return SceneCore::Reorder::front();
  if (static_cast<std::size_t>(target) == order.size() - 1) return SceneCore::Reorder::back();
  // Names the row now standing at the target instead of passing its number, so the move does not
  // depend on positions in the caller's list.
  return SceneCore::Reorder::onto(order[static_cast<std::size_t>(target)]);
}

// --- Placing -------------------------------------------------------------------------------------

std::optional<PlacingLayers::Placement> StackPlacing::placement(const LayerID& layer) const {
  const std::optional<SceneCore::Layer> found = layerIn(editedStack(), layer);
  if (!found) return std::nullopt;
  // The box is turned into pixels for the canvas as it is now, so the same layer can answer
  // different pixels after the canvas size changes.
  return Placement{found->box.pixels(canvasSize()), found->fit};
}

void StackPlacing::set(SceneCore::Field field, std::int64_t pixels, const LayerID& layer) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::TypeCase{field, pixels, layer, stack}};
  });
}

void StackPlacing::place(SceneCore::Spot spot, const LayerID& layer) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::PlaceCase{spot, layer, stack}};
  });
}

void StackPlacing::setFit(StreamBase::Fit fit, const LayerID& layer) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::FitCase{fit, layer, stack}};
  });
}

bool StackPlacing::seesThroughBlack(const LayerID& layer) const {
  const std::optional<SceneCore::Layer> found = layerIn(editedStack(), layer);
  // An unset setting counts as off, the same answer as for an unknown layer.
  return found && found->seeThroughBlack.value_or(false);
}

void StackPlacing::setSeeThroughBlack(bool on, const LayerID& layer) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::SeeThroughBlackCase{on, layer, stack}};
  });
}

void StackPlacing::resetPlace(const LayerID& layer) {
  sendOnEdited([&](const StackID& stack) {
    return SceneOperation{SceneOperation::ResetCase{layer, stack}};
  });
}

// --- The scene's graphics ------------------------------------------------------------------------

std::optional<SceneCore::LowerThird> StackPlacing::lowerThird() const {
  const SceneCore::Scene* scene = editedScene();
  if (scene == nullptr) return std::nullopt;
  return scene->graphics.lowerThird;
}

std::optional<SceneCore::Message> StackPlacing::message() const {
  const SceneCore::Scene* scene = editedScene();
  if (scene == nullptr) return std::nullopt;
  return scene->graphics.message;
}

void StackPlacing::setLowerThird(const std::string& name, const std::string& title) {
  changeGraphics([&](SceneCore::GraphicContents& graphics) {
    // The right side is complete before the assignment, so the design is still read from the old
    // lower third. Without an old one, the design is left unset.
    graphics.lowerThird = SceneCore::LowerThird{
        name, title, graphics.lowerThird ? graphics.lowerThird->design : std::nullopt};
  });
}

void StackPlacing::setMessage(const std::string& heading, const std::string& line) {
  changeGraphics([&](SceneCore::GraphicContents& graphics) {
    // As with the lower third, the old message's design is read before the message is replaced.
    graphics.message = SceneCore::Message{
        heading, line, graphics.message ? graphics.message->design : std::nullopt};
  });
}

StreamBase::CanvasSize StackPlacing::canvasSize() const { return state().scenes.canvas; }

std::optional<SceneCore::GraphicContents> StackPlacing::graphicContents() const {
  const SceneCore::Scene* scene = editedScene();
  if (scene == nullptr) return std::nullopt;
  return scene->graphics;
}

void StackPlacing::changeGraphics(const GraphicsChange& change) {
  const SceneCore::Scene* scene = editedScene();
  if (scene == nullptr) return;
  // The change works on a copy, so the state itself stays as it was until the operation is
  // accepted. Whatever the callback leaves alone is sent back unchanged, since the operation
  // carries the graphics whole.
  SceneCore::GraphicContents graphics = scene->graphics;
  const StreamBase::SceneID id = scene->id;
  // Called exactly once, and only when there is a scene, so a callback must not count on being
  // run.
  change(graphics);
  send_(sceneEdit({SceneOperation::SetGraphicsCase{std::move(graphics), id}}));
}

// --- The placement canvas ------------------------------------------------------------------------

std::vector<SceneCore::Guide> StackPlacing::guides() const {
  const std::optional<SceneCore::Gesture>& gesture = state().scenes.gesture;
  // Returns the guides by value, so the caller's list does not change as the gesture moves on.
  return gesture ? gesture->guides : std::vector<SceneCore::Guide>{};
}

bool StackPlacing::dragging() const {
  const std::optional<SceneCore::Gesture>& gesture = state().scenes.gesture;
  return gesture && gesture->dragging;
}

void StackPlacing::press(const SceneCore::ViewPoint& point, const SceneCore::ViewMapping& view,
                         const SceneCore::Modifiers& modifiers) {
  // The stack is named only here. drag and release carry none and act on the gesture this press
  // began, so the press has to come first.
  const std::optional<StackID> stack = placingStack();
  if (!stack) return;
  (void)controller_.send(sceneEdit({SceneOperation::PressCase{point, modifiers, *stack}}), view);
}

void StackPlacing::drag(const SceneCore::ViewPoint& point, const SceneCore::Modifiers& modifiers) {
  // Carries no view mapping either: the one given with the press is the only one this class passes
  // on.
  send_(sceneEdit({SceneOperation::DragCase{point, modifiers}}));
}

void StackPlacing::release() { send_(sceneEdit({SceneOperation::ReleaseCase{}})); }

std::optional<LayerID> StackPlacing::cropping() const {
  const std::optional<StackID> stack = placingStack();
  const std::optional<SceneCore::CropMode>& mode = state().scenes.cropping;
  // Crop mode is held once for the whole show, so the stack is compared: a crop being edited in
  // another stack reads as none here.
  if (!stack || !mode || mode->stack != *stack) return std::nullopt;
  return mode->layer;
}

bool StackPlacing::canCrop(const LayerID& layer) const {
  const std::optional<SceneCore::Layer> found = layerIn(placingStack(), layer);
  // Asks about the layer in the placing stack, the same stack startCrop uses, so both judge the
  // same layer.
  return found && isCroppable(*found);
}

void StackPlacing::startCrop(const LayerID& layer) {
  const std::optional<StackID> stack = placingStack();
  if (!stack) return;
  // The qualified name is needed, because a plain startCrop would find this member and hide the
  // free function. The layer is passed on as an optional, so a missing one is left for that
  // function to handle.
  Studio::startCrop(layerIn(stack, layer), *stack, engine_, send_, say_);
}

void StackPlacing::endCrop() {
  // Keeps a crop of another stack from being ended here. It also makes the dereference below
  // valid, since cropping answers a layer only when there is a placing stack.
  if (!cropping()) return;
  // No layer means that crop mode ends; the two sizes are 0 because there is no source to measure.
  send_(sceneEdit({SceneOperation::CropModeCase{std::nullopt, *placingStack(), 0, 0}}));
}

}  // namespace Studio
