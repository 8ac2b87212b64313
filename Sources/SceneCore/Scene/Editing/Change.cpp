/*
 * Holds the shared steps of an edit on the working copy: writing a stack's layers, changing its
 * selection, comparing old layers with new ones and looking layers up. A commit records the undo
 * step, stores the layers, announces them and then selects, and the events come out in that order.
 * The lookups rely on refuse not returning, since they go on without a check after it.
 */
#include "SceneCore/Scene/Editing/Change.h"

#include <unordered_map>
#include <unordered_set>

namespace SceneCore {

namespace {

// Each identity with its first layer in the list.
std::unordered_map<StreamBase::LayerID, const Layer*> byIdentity(
    const StreamBase::SharedList<Layer>& layers) {
  // The pointers lead into the given list, so the map is usable only while that list and its
  // storage last.
  std::unordered_map<StreamBase::LayerID, const Layer*> found;
  for (const Layer& layer : layers) found.try_emplace(layer.id, &layer);
  return found;
}

// The identities of the list that the other map also holds, in list order.
std::vector<StreamBase::LayerID> orderOfCommon(
    const StreamBase::SharedList<Layer>& layers,
    const std::unordered_map<StreamBase::LayerID, const Layer*>& own,
    const std::unordered_map<StreamBase::LayerID, const Layer*>& other) {
  std::vector<StreamBase::LayerID> order;
  for (const Layer& layer : layers) {
    // Only the first occurrence of an identity counts.
    if (own.at(layer.id) == &layer && other.contains(layer.id)) order.push_back(layer.id);
  }
  return order;
}

}  // namespace

void Change::commit(StreamBase::SharedList<Layer> layers, const StackID& stack,
                    const std::optional<Selection>& selection, bool undoable) {
  const StreamBase::SharedList<Layer> old =
      state.setup.layers(stack).value_or(StreamBase::SharedList<Layer>());
  // Read before anything is written, so the undo step pairs the old layers with the selection they
  // had.
  const Selection oldSelection = state.selection(stack);
  if (undoable && layers != old) {
    history(stack).record({old, oldSelection});
    events.push_back({SceneEvent::UndoAvailability{stack, true, false}});
  }
  state.setup.setLayers(layers, stack);
  announce(stack, old, layers);
  if (selection) select(*selection, stack);
}

void Change::select(const Selection& selection, const StackID& stack) {
  // Checked before the early return below, so selecting the same two layers again still ends crop
  // mode, though no event is appended.
  if (state.cropping && state.cropping->stack == stack &&
      selection.ids != std::vector<StreamBase::LayerID>{state.cropping->layer}) {
    state.cropping.reset();
  }
  if (selection.ids == state.selection(stack).ids) return;
  state.selections.insert_or_assign(stack, selection);
  events.push_back({SceneEvent::SelectionChanged{stack, selection.ids, selection.primary()}});
}

void Change::announce(const StackID& stack, const StreamBase::SharedList<Layer>& before,
                      const StreamBase::SharedList<Layer>& after) {
  if (before == after) return;
  const auto old = byIdentity(before);
  const auto now = byIdentity(after);
  std::unordered_set<StreamBase::LayerID> changed;
  for (const auto& [id, layer] : old) {
    const auto other = now.find(id);
    if (other == now.end() || !(*other->second == *layer)) changed.insert(id);
  }
  for (const auto& [id, layer] : now) {
    if (!old.contains(id)) changed.insert(id);
  }
  // Only identities in both lists are compared, so adding or removing a layer is no reorder: from
  // A B C to C A D, A C is compared with C A and differs, while from A B C to A C nothing does.
  const bool orderChanged = orderOfCommon(before, old, now) != orderOfCommon(after, now, old);
  if (const auto* scene = std::get_if<StackID::Scene>(&stack.value)) {
    events.push_back({SceneEvent::SceneChanged{scene->scene, std::move(changed), orderChanged}});
  } else {
    events.push_back({SceneEvent::HoldingSlideChanged{std::move(changed), orderChanged}});
  }
}

void Change::requireChangeable(const Layer& layer) {
  // Checked first, so a Holding slide layer that is also locked is refused as holdingSlideIsFixed.
  if (layer.isHoldingSlide()) refuse(Refusal::holdingSlideIsFixed);
  if (layer.locked) refuse(Refusal::locked);
}

StreamBase::SharedList<Layer> Change::layers(const StackID& stack) const {
  auto layers = state.setup.layers(stack);
  if (!layers) refuse(Refusal::notFound);
  return *std::move(layers);
}

Change::Found Change::find(const StreamBase::LayerID& layer, const StackID& stack) const {
  StreamBase::SharedList<Layer> list = layers(stack);
  for (std::size_t index = 0; index < list.size(); ++index) {
    // List and index are returned together, because the index has a meaning only in this list.
    if (list[index].id == layer) return {std::move(list), index};
  }
  refuse(Refusal::notFound);
}

void Change::unused(const std::vector<StreamBase::LayerID>& ids) const {
  const auto inUse = state.setup.layerIDs();
  std::unordered_set<StreamBase::LayerID> brought;
  for (const auto& id : ids) {
    // The insert reports false for an identity already seen in `ids`, which catches a repeat
    // within the list itself.
    if (inUse.contains(id) || !brought.insert(id).second) refuse(Refusal::idInUse);
  }
}

History& Change::history(const StackID& stack) { return state.histories_[stack]; }

void Change::forget(const StackID& stack) {
  state.selections.erase(stack);
  state.histories_.erase(stack);
}

}  // namespace SceneCore
