/*
 * Turns presses, drags and releases into layer edits by way of the one gesture held in the
 * change's state. A press settles the selection and the kind of gesture; each drag works out the
 * layers afresh from the snapshot taken when dragging began; the release records an undo step or
 * completes a marquee selection. Drags and releases are refused without a gesture, so a press has
 * to come first. The code counts on a refusal not returning, since it goes on to use the values
 * just tested.
 */
#include "SceneCore/Scene/Pointer/CanvasPointerEdits.h"

#include <algorithm>
#include <cmath>

#include "SceneCore/Scene/Editing/BoxMaths.h"
#include "SceneCore/Scene/Model/Reach.h"
#include "SceneCore/Scene/Pointer/CanvasHits.h"
#include "SceneCore/Scene/Pointer/CropDragging.h"

namespace SceneCore {

namespace {

using Kind = Gesture::Kind;
using StreamBase::LayerID;
using StreamBase::PixelRect;

bool isFinite(const ViewPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The finite tests are needed beside the comparisons, because an infinite size would pass as
// greater than zero.
bool isView(const ViewMapping& view) {
  return std::isfinite(view.width) && view.width > 0 && std::isfinite(view.height) &&
         view.height > 0;
}

// The result points into the given list, so it may be used only while that list lives unchanged.
const Layer* firstWithID(const StreamBase::SharedList<Layer>& layers, const LayerID& id) {
  const auto found = std::find_if(layers.begin(), layers.end(),
                                  [&id](const Layer& layer) { return layer.id == id; });
  return found == layers.end() ? nullptr : &*found;
}

bool contains(const std::vector<LayerID>& ids, const LayerID& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The layers a move takes along: the selected ones, in selection order, that may be moved.
Kind::Move moveOf(const std::vector<LayerID>& selection,
                  const StreamBase::SharedList<Layer>& layers,
                  const StreamBase::CanvasSize& canvas) {
  Kind::Move move;
  for (const LayerID& id : selection) {
    const auto found = std::find_if(layers.begin(), layers.end(), [&id](const Layer& layer) {
      return layer.id == id && !layer.locked && !layer.isHoldingSlide();
    });
    // The rectangle is the one at the press, from which each later step is measured. Ids that are
    // absent, locked or of the Holding slide are left out, so the result can be empty.
    if (found != layers.end()) move.from.try_emplace(id, found->box.pixels(canvas));
  }
  return move;
}

void start(Change& change, const StackID& stack, const ViewMapping& view, const ViewPoint& point,
           Kind kind) {
  // The pointer starts at the press, and the snapshot and guides start empty. The snapshot stays
  // empty until a drag passes the threshold, so it means nothing while dragging is false.
  change.state.gesture = Gesture{stack, view, point, std::move(kind), false, point, {}, {}};
}

struct Step {
  StreamBase::SharedList<Layer> layers;
  std::vector<Guide> guides;
};

// The layers and guides of a drag step, from the layers as they were when dragging began and
// the whole movement since the press.
Step stepOf(const Gesture& gesture, const Delta& delta, Modifiers modifiers,
            const StreamBase::CanvasSize& canvas, const BoxMaths& maths) {
  // The movement covers the whole way from the press, so adding it to the current layers instead
  // would count earlier steps again.
  Step step{gesture.before.layers, {}};
  const auto boxOf = [&canvas](const PixelRect& rect) { return Box(rect, canvas); };
  if (const auto* move = std::get_if<Kind::Move>(&gesture.kind.value)) {
    std::vector<PixelRect> starts;
    for (const auto& [id, rect] : move->from) starts.push_back(rect);
    const auto around = unionOf(starts);
    // With nothing movable in the selection there is no union, and the layers stay as they were.
    if (!around) return step;
    // The layers keep their arrangement and follow the snapped union of their boxes.
    BoxMaths::Result moved = maths.moved(*around, delta, !modifiers.contains(Modifiers::command));
    step.guides = std::move(moved.guides);
    step.layers.edit([&](std::vector<Layer>& layers) {
      for (Layer& layer : layers) {
        const auto from = move->from.find(layer.id);
        if (from == move->from.end()) continue;
        const PixelRect& s = from->second;
        // Each layer keeps its offset within the union: if the union goes from x 100 to 150, a
        // layer that began at 130 lands at 180. Sizes are kept.
        layer.box = boxOf(
            {moved.box.x + s.x - around->x, moved.box.y + s.y - around->y, s.width, s.height});
      }
    });
  } else if (const auto* resize = std::get_if<Kind::Resize>(&gesture.kind.value)) {
    BoxMaths::Result resized = maths.resized(resize->from, resize->handle, delta, modifiers);
    step.guides = std::move(resized.guides);
    step.layers.edit([&](std::vector<Layer>& layers) {
      const auto found = std::find_if(layers.begin(), layers.end(), [&](const Layer& layer) {
        return layer.id == resize->layer;
      });
      if (found != layers.end()) found->box = boxOf(resized.box);
    });
  } else if (const auto* crop = std::get_if<Kind::Crop>(&gesture.kind.value)) {
    const CroppedPlace place = dragged(crop->drag, crop->handle, delta, canvas);
    step.layers.edit([&](std::vector<Layer>& layers) {
      const auto found = std::find_if(layers.begin(), layers.end(),
                                      [&](const Layer& layer) { return layer.id == crop->layer; });
      if (found == layers.end()) return;
      // Box and crop come from the same result and belong together; setting only one would draw
      // the picture at another scale or place.
      found->box = boxOf(place.seen);
      found->crop = place.crop;
    });
  }
  // A marquee matches none of the branches and gets the snapshot back unchanged, without guides.
  return step;
}

// The visible, unlocked layers whose rectangles meet the selection rectangle from the press
// to the pointer, in list order; touching counts.
std::vector<LayerID> caughtBy(const Gesture& gesture, const StreamBase::SharedList<Layer>& layers,
                              const StreamBase::CanvasSize& canvas) {
  const Projection projection = gesture.view.projection(canvas);
  const CanvasPoint a = projection.canvasPoint(gesture.press);
  const CanvasPoint b = projection.canvasPoint(gesture.pointer);
  // The pointer may lie on any side of the press, so the corners are put in order first: a press
  // at x 300 and a pointer at 120 give left 120 and right 300.
  const double left = std::min(a.x, b.x);
  const double top = std::min(a.y, b.y);
  const double right = left + std::abs(a.x - b.x);
  const double bottom = top + std::abs(a.y - b.y);
  std::vector<LayerID> caught;
  for (const Layer& layer : layers) {
    if (!layer.visible || layer.locked) continue;
    const PixelRect r = layer.box.pixels(canvas);
    if (r.x <= right && r.x + r.width >= left && r.y <= bottom && r.y + r.height >= top) {
      caught.push_back(layer.id);
    }
  }
  return caught;
}

void hideGuides(Change& change, const Gesture& ended) {
  // An event with no guides takes away those shown last; without any there is nothing to take
  // away.
  if (!ended.guides.empty()) change.events.push_back({SceneEvent::Guides{}});
}

}  // namespace

// The order of the tests decides what a press means: a locked selected layer first, then a crop
// handle, a resize handle, an empty place, and last the layers under the pointer, where option
// goes before command.
void press(Change& change, const ViewPoint& point, Modifiers modifiers, const StackID& stack,
           const std::optional<ViewMapping>& view) {
  if (!view) refuse(Refusal::nothingChanged);
  if (!isView(*view) || !isFinite(point)) refuse(Refusal::invalidValue);
  // Has to come before the layers are read: putting back an abandoned drag changes them, and the
  // tests below must see the restored list.
  dropHeldGesture(change);
  const StreamBase::SharedList<Layer> layers = change.layers(stack);
  const StreamBase::CanvasSize canvas = change.state.canvas;
  const Projection projection = view->projection(canvas);
  const CanvasPoint p = projection.canvasPoint(point);
  std::vector<LayerID> selection = change.state.selection(stack).ids;

  // A press on the one selected layer while it is locked asks for it to be unlocked first.
  if (selection.size() == 1) {
    const Layer* selected = firstWithID(layers, selection.front());
    // Locked layers are passed over by the hit test, so without this check the press would reach a
    // layer behind or start a marquee.
    if (selected && selected->locked && bodyHolds(selected->box.pixels(canvas), p, projection)) {
      refuse(Refusal::locked);
    }
  }

  const auto handle = handleHit(change.state, p, stack, projection);
  if (change.state.cropping) {
    const CropMode& cropping = *change.state.cropping;
    if (handle && cropping.stack == stack && handle->layer == cropping.layer) {
      if (const Layer* cropped = firstWithID(layers, cropping.layer)) {
        // There is no crop drag when none of the picture is seen inside the box. Crop mode then
        // ends below, and the same handle starts a resize.
        if (auto drag = cropDragOf(*cropped, cropping.source, canvas)) {
          start(change, stack, *view, point, {Kind::Crop{cropping.layer, handle->handle, *drag}});
          return;
        }
      }
    }
    // Any other press ends crop mode and goes on as an ordinary press.
    change.state.cropping.reset();
  }
  // Handles are tested before bodies, so a selected layer can be resized even where another layer
  // covers its handle.
  if (handle) {
    start(change, stack, *view, point, {Kind::Resize{handle->layer, handle->handle, handle->rect}});
    return;
  }

  const std::vector<LayerID> hits = layersHit(p, layers, projection);
  const bool command = modifiers.contains(Modifiers::command);
  if (hits.empty()) {
    // The selection is left alone for now, since only the release can tell a click from a drag.
    start(change, stack, *view, point, {Kind::Marquee{command}});
    return;
  }
  if (modifiers.contains(Modifiers::option)) {
    // Each option-press takes the next layer behind the selected one under the pointer, and
    // after the backmost the front one again.
    LayerID target = hits.front();
    if (selection.size() == 1) {
      const auto at = std::find(hits.begin(), hits.end(), selection.front());
      // With A, B and C under the pointer, a selected B gives C and a selected C gives A. If the
      // selected layer is not among them, the front one stays the target.
      if (at != hits.end()) target = *(std::next(at) == hits.end() ? hits.begin() : std::next(at));
    }
    change.select(Selection({target}), stack);
  } else {
    const LayerID& top = hits.front();
    const bool selected = contains(selection, top);
    if (command) {
      // Command adds the layer to the selection or takes it out, and starts no gesture.
      if (selected) {
        std::erase(selection, top);
      } else {
        selection.push_back(top);
      }
      change.select(Selection(std::move(selection)), stack);
      return;
    }
    // Pressing a layer that is already selected keeps the whole selection, so that several layers
    // can be moved together; any other layer replaces it.
    change.select(selected ? Selection(std::move(selection)) : Selection({top}), stack);
  }
  // The selection is read again from the state, because the local copy may have been moved away
  // above.
  start(change, stack, *view, point, {moveOf(change.state.selection(stack).ids, layers, canvas)});
}

void drag(Change& change, const ViewPoint& to, Modifiers modifiers) {
  if (!change.state.gesture) refuse(Refusal::nothingChanged);
  if (!isFinite(to)) refuse(Refusal::invalidValue);
  // Works on a copy, so that a refusal below the threshold leaves the held gesture untouched.
  Gesture gesture = *change.state.gesture;
  if (!gesture.dragging) {
    // Measured in view points, so the threshold does not depend on the canvas scale. It applies
    // only until dragging begins; later the pointer may come back close to the press.
    if (std::hypot(to.x - gesture.press.x, to.y - gesture.press.y) < Reach::drag) {
      refuse(Refusal::nothingChanged);
    }
    gesture.dragging = true;
    // Taken before this drag first writes to the layers, as both the undo step and an abandoned
    // gesture go back to it.
    gesture.before = {change.layers(gesture.stack), change.state.selection(gesture.stack)};
  }
  gesture.pointer = to;

  const StreamBase::CanvasSize canvas = change.state.canvas;
  const Projection projection = gesture.view.projection(canvas);
  // View points become canvas pixels: at a scale of 0.5, a movement of 30 points is 60 pixels.
  const Delta delta{(to.x - gesture.press.x) / projection.scale(),
                    (to.y - gesture.press.y) / projection.scale()};
  Step step = stepOf(gesture, delta, modifiers, canvas, BoxMaths(canvas, projection));
  // Compared with the guides of the step before, so an event goes out only when they change. It
  // must be sent before they are moved into the gesture.
  if (step.guides != gesture.guides) change.events.push_back({SceneEvent::Guides{step.guides}});
  gesture.guides = std::move(step.guides);
  // Copied because the gesture is moved away on the next line.
  const StackID stack = gesture.stack;
  change.state.gesture = std::move(gesture);

  // The move shows while it happens; only the release records it.
  const StreamBase::SharedList<Layer> old =
      change.state.setup.layers(stack).value_or(StreamBase::SharedList<Layer>());
  // The old list had to be taken before this call, since the announcement needs the layers from
  // both sides of the change.
  change.state.setup.setLayers(step.layers, stack);
  change.announce(stack, old, step.layers);
}

void release(Change& change) {
  if (!change.state.gesture) refuse(Refusal::nothingChanged);
  const Gesture ended = *std::move(change.state.gesture);
  // Moving the value out does not empty the optional, so without this the next drag would find a
  // spent gesture.
  change.state.gesture.reset();
  hideGuides(change, ended);

  if (const auto* marquee = std::get_if<Kind::Marquee>(&ended.kind.value)) {
    const std::vector<LayerID> current = change.state.selection(ended.stack).ids;
    if (!ended.dragging) {
      // A click on an empty place clears the selection, unless it was to add to it.
      if (!marquee->additive) change.select(Selection(), ended.stack);
      return;
    }
    // The rectangle ends at the last drag's pointer, as a release brings no point of its own.
    const std::vector<LayerID> caught =
        caughtBy(ended, change.layers(ended.stack), change.state.canvas);
    std::vector<LayerID> selection = marquee->additive ? current : std::vector<LayerID>();
    for (const LayerID& id : caught) {
      // Keeps the order and avoids doubles: A and B selected with B and C caught give A, B, C.
      if (!contains(selection, id)) selection.push_back(id);
    }
    change.select(Selection(std::move(selection)), ended.stack);
    return;
  }
  // A mere click on a layer or handle changed no layers; its selection was already made by the
  // press.
  if (!ended.dragging) return;
  // One gesture is one undo step, and only when it changed the layers.
  if (change.layers(ended.stack) != ended.before.layers) {
    change.history(ended.stack).record(ended.before);
    change.events.push_back({SceneEvent::UndoAvailability{ended.stack, true, false}});
  }
}

void dropHeldGesture(Change& change) {
  if (!change.state.gesture) return;
  const Gesture dropped = *std::move(change.state.gesture);
  change.state.gesture.reset();
  hideGuides(change, dropped);
  // Without a drag the snapshot is still empty, and putting it back would wipe the stack's layers.
  if (!dropped.dragging) return;
  const StreamBase::SharedList<Layer> old =
      change.state.setup.layers(dropped.stack).value_or(StreamBase::SharedList<Layer>());
  change.state.setup.setLayers(dropped.before.layers, dropped.stack);
  change.announce(dropped.stack, old, dropped.before.layers);
}

std::optional<PixelRect> unionOf(const std::vector<PixelRect>& rects) {
  if (rects.empty()) return std::nullopt;
  // Starts from the first rectangle, not from zero, which would pull the canvas origin into the
  // union. Rectangles at x 10 of width 20 and x 50 of width 5 give x 10 and width 45.
  double left = rects.front().x;
  double top = rects.front().y;
  double right = rects.front().x + rects.front().width;
  double bottom = rects.front().y + rects.front().height;
  for (const PixelRect& r : rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace SceneCore
