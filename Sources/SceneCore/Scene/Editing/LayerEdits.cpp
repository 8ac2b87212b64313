/*
 * Carries out edits on the layers of one stack, where index 0 is the front and higher places lie
 * further back. Edits that change the list take it from the change, check and alter that local
 * list, and commit it as the last step. Renaming, locking and typing a box value pass a callback
 * to the change instead, while selecting and resizing the canvas leave the layer lists alone. The
 * code relies on `refuse` not returning: values tested just before it are used without another
 * check.
 */
#include "SceneCore/Scene/Editing/LayerEdits.h"

#include <algorithm>
#include <cmath>

#include "SceneCore/Scene/Editing/PlacementEdits.h"
#include "SceneCore/Scene/Model/UnicodeText.h"

namespace SceneCore {

namespace {

std::ptrdiff_t offset(std::size_t index) { return static_cast<std::ptrdiff_t>(index); }

// The place of the first layer of the list for which `matches` holds, if any.
template <class Matches>
std::optional<std::size_t> firstWhere(const StreamBase::SharedList<Layer>& layers,
                                      Matches matches) {
  // Searches from the front, so the frontmost match wins when several layers qualify.
  for (std::size_t index = 0; index < layers.size(); ++index) {
    if (matches(layers[index])) return index;
  }
  return std::nullopt;
}

bool contains(const std::vector<StreamBase::LayerID>& ids, const StreamBase::LayerID& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<StreamBase::LayerID> without(std::vector<StreamBase::LayerID> ids,
                                         const StreamBase::LayerID& id) {
  // An id that is not in the list leaves it unchanged, so callers need not test first.
  std::erase(ids, id);
  return ids;
}

StreamBase::LayerID numbered(const StreamBase::LayerID& stem, std::size_t number) {
  // Stem "cam" with number 0 gives "cam-0"; callers count from zero.
  return StreamBase::LayerID(stem.rawValue + "-" + std::to_string(number));
}

// A new picture beside others: a third of the canvas each way, at the bottom-right spot.
Box thirdAtTheBottomRight(const StreamBase::CanvasSize& canvas) {
  // On a 1920 x 1080 canvas this is 640 x 360; its origin here is irrelevant, since the spot sets
  // both coordinates.
  const StreamBase::PixelRect third{0, 0, static_cast<double>(canvas.width) / 3,
                                    static_cast<double>(canvas.height) / 3};
  return Box(spot(Spot::bottomRight, third, canvas), canvas);
}

}  // namespace

void hideTheHoldingSlideBehind(std::size_t index, std::vector<Layer>& layers) {
  for (std::size_t place = 0; place < layers.size(); ++place) {
    if (!layers[place].isHoldingSlide()) continue;
    // With index 1, a Holding slide at place 3 is hidden, while one at place 0 already covers the
    // picture and stays as it is.
    if (place > index) layers[place].visible = false;
    return;
  }
}

// `id` and `fit` serve only a newly made layer. A hidden layer that is brought forward keeps its
// own id, box, fit and crop, and is the one selected.
void addPicture(Change& change, const StreamBase::SourceID& source,
                const StreamBase::SceneID& scene, const StreamBase::LayerID& id,
                StreamBase::Fit fit, bool see) {
  const StackID stack = StackID::scene(scene);
  StreamBase::SharedList<Layer> layers = change.layers(stack);
  const std::int64_t seen = seenPictures(layers);
  // Tested before the search for a hidden layer, because showing that one adds a seen picture just
  // as a new one would. Adding with `see` false passes even at the limit.
  if (see && seen >= mostPicturesSeen) refuse(Refusal::tooManyPictures);

  // A hidden layer of the source comes forward as it is, rather than a second one being made.
  const LayerContent content = LayerContent::picture(source);
  const auto hiddenOne = firstWhere(
      layers, [&](const Layer& layer) { return layer.content == content && !layer.visible; });
  std::optional<Layer> added;
  if (hiddenOne) {
    added = layers[*hiddenOne];
    // Taken out of its old place here and inserted at the front below, so the layer stands in the
    // list once.
    layers.edit([&](std::vector<Layer>& all) { all.erase(all.begin() + offset(*hiddenOne)); });
  } else {
    change.unused({id});
    // Hidden pictures do not count, so a new picture fills the canvas even when the stack already
    // holds hidden ones.
    const Box box = seen == 0 ? Box::full : thirdAtTheBottomRight(change.state.canvas);
    added = Layer(id, content, std::nullopt, box, fit, std::nullopt, see, false, false);
  }
  added->visible = see;
  // Read before the layer is moved into the list, after which `added` no longer holds a usable id.
  const StreamBase::LayerID selected = added->id;
  layers.edit([&](std::vector<Layer>& all) {
    all.insert(all.begin(), *std::move(added));
    if (see) hideTheHoldingSlideBehind(0, all);
  });
  change.commit(std::move(layers), stack, Selection({selected}), true);
}

void addGraphic(Change& change, GraphicKind kind, const StreamBase::SceneID& scene,
                const StreamBase::LayerID& id) {
  const StackID stack = StackID::scene(scene);
  StreamBase::SharedList<Layer> layers = change.layers(stack);
  // A scene holds one layer per graphic kind.
  const LayerContent content = LayerContent::graphic(kind);
  // Visibility plays no part in the comparison, so a hidden graphic of the same kind also refuses
  // the edit.
  if (firstWhere(layers, [&](const Layer& layer) { return layer.content == content; })) {
    refuse(Refusal::nothingChanged);
  }
  change.unused({id});
  // Graphics start hidden and sticky: shown here or on air, and carried into the next scene.
  const Box box = change.state.setup.scene(scene)->graphics.designedBox(kind);
  Layer made(id, content, std::nullopt, box, StreamBase::Fit::fit, std::nullopt, false, false,
             true);
  layers.edit([&](std::vector<Layer>& all) { all.insert(all.begin(), std::move(made)); });
  change.commit(std::move(layers), stack, Selection({id}), true);
}

void remove(Change& change, const StreamBase::LayerID& layer, const StackID& stack) {
  Change::Found found = change.find(layer, stack);
  Change::requireChangeable(found.layers[found.index]);
  found.layers.edit([&](std::vector<Layer>& all) { all.erase(all.begin() + offset(found.index)); });
  // Only the removed id leaves the selection; other selected layers stay selected in their order.
  const Selection remaining(without(change.state.selection(stack).ids, layer));
  change.commit(std::move(found.layers), stack, remaining, true);
}

// Copies a picture or a group under a new id. The original's lock is not consulted, and the copy
// starts hidden and unlocked, so it adds nothing to what is seen.
void duplicate(Change& change, const StreamBase::LayerID& layer, const StackID& stack,
               const StreamBase::LayerID& as) {
  Change::Found found = change.find(layer, stack);
  Layer copy = found.layers[found.index];
  if (copy.isHoldingSlide()) refuse(Refusal::holdingSlideIsFixed);
  const auto* group = copy.content.as<LayerContent::GroupCase>();
  if (!copy.content.isPicture() && !group) refuse(Refusal::notAPicture);
  copy.id = as;
  copy.visible = false;
  copy.locked = false;
  if (group) {
    // Groups hold no groups, so renaming the direct members renames every layer inside.
    StreamBase::SharedList<Layer> members = group->children;
    members.edit([&](std::vector<Layer>& all) {
      for (std::size_t index = 0; index < all.size(); ++index) all[index].id = numbered(as, index);
    });
    // `group` points into the content replaced here, so it must not be used after this assignment;
    // the members were taken from it beforehand.
    copy.content = LayerContent::group(std::move(members));
  }
  // Has to follow the renaming: before it, the copy still carries ids that the original uses.
  change.unused(Layer::ids({copy}));
  // The copy stands directly in front of the layer it copies.
  found.layers.edit([&](std::vector<Layer>& all) {
    all.insert(all.begin() + offset(found.index), std::move(copy));
  });
  change.commit(std::move(found.layers), stack, Selection({as}), true);
}

void rename(Change& change, const StreamBase::LayerID& layer, const StackID& stack,
            const std::string& to) {
  // Text with nothing left after trimming clears the name rather than storing an empty one.
  std::string name = trimmedOfWhiteSpace(to);
  change.changeLayer(layer, stack, [&name](Layer& renamed) {
    renamed.name = name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
  });
}

void lock(Change& change, const StreamBase::LayerID& layer, const StackID& stack, bool locked) {
  change.changeLayer(layer, stack, [locked](Layer& changed) { changed.locked = locked; });
}

void see(Change& change, const StreamBase::LayerID& layer, const StackID& stack, bool seen) {
  Change::Found found = change.find(layer, stack);
  // Counted over the whole list before and after the switch, so the limit is judged by what the
  // edit really adds, whatever kind of layer is switched.
  const std::int64_t before = seenPictures(found.layers);
  found.layers.edit([&](std::vector<Layer>& all) { all[found.index].visible = seen; });
  const std::int64_t after = seenPictures(found.layers);
  // A stack already over the limit may still hide layers and show ones that add no picture.
  if (after > mostPicturesSeen && after > before) refuse(Refusal::tooManyPictures);
  // A layer that shows no picture, such as a graphic, leaves the Holding slide visible.
  if (seen && found.layers[found.index].seenPictures() > 0) {
    found.layers.edit(
        [&](std::vector<Layer>& all) { hideTheHoldingSlideBehind(found.index, all); });
  }
  change.commit(std::move(found.layers), stack, std::nullopt, true);
}

void reorder(Change& change, const StreamBase::LayerID& layer, const StackID& stack,
             const Reorder& move) {
  Change::Found found = change.find(layer, stack);
  if (found.layers[found.index].locked) refuse(Refusal::locked);
  const std::size_t from = found.index;
  // Cannot wrap below zero, because the layer just found means the list is not empty.
  const std::size_t last = found.layers.size() - 1;
  std::size_t to = from;
  if (std::holds_alternative<Reorder::Up>(move.value)) {
    to = from == 0 ? 0 : from - 1;
  } else if (std::holds_alternative<Reorder::Down>(move.value)) {
    to = std::min(from + 1, last);
  } else if (std::holds_alternative<Reorder::Front>(move.value)) {
    to = 0;
  } else if (std::holds_alternative<Reorder::Back>(move.value)) {
    to = last;
  } else {
    const auto& onto = std::get<Reorder::Onto>(move.value);
    const auto place =
        firstWhere(found.layers, [&](const Layer& other) { return other.id == onto.layer; });
    if (!place) refuse(Refusal::notFound);
    to = *place;
  }
  // Counted in the list before the move: onto a layer behind puts the layer directly behind
  // it, onto a layer in front directly in front of it.
  found.layers.edit([&](std::vector<Layer>& all) {
    // In A, B, C, moving A onto C has from 0 and to 2: erasing leaves B, C and inserting at 2
    // gives B, C, A. Moving C onto A gives C, A, B. `to` is at most the shortened list's size, so
    // the insertion point stays valid.
    Layer moved = std::move(all[from]);
    all.erase(all.begin() + offset(from));
    all.insert(all.begin() + offset(to), std::move(moved));
  });
  change.commit(std::move(found.layers), stack, std::nullopt, true);
}

// Copies the top-level picture layers of one scene into another, keeping their order, boxes and
// visibility. Pictures inside groups are not copied. With `id` "p", the copies become "p-0", "p-1"
// and so on.
void useWhatLiveHas(Change& change, const StreamBase::SceneID& into,
                    const StreamBase::SceneID& from, const StreamBase::LayerID& id) {
  const StackID stack = StackID::scene(into);
  StreamBase::SharedList<Layer> layers = change.layers(stack);
  // Only a scene without pictures, shown or hidden, takes the copies.
  if (firstWhere(layers, [](const Layer& layer) { return !layer.sources().empty(); })) {
    refuse(Refusal::nothingChanged);
  }
  std::vector<Layer> copies;
  for (const Layer& layer : change.layers(StackID::scene(from))) {
    if (!layer.content.is<LayerContent::PictureCase>()) continue;
    Layer copy = layer;
    copy.id = numbered(id, copies.size());
    copy.locked = false;
    copy.sticky = false;
    copies.push_back(std::move(copy));
  }
  change.unused(Layer::ids(copies));
  const bool anySeen =
      std::any_of(copies.begin(), copies.end(), [](const Layer& copy) { return copy.visible; });
  // Directly in front of the Holding slide layer.
  const std::size_t place = firstWhere(layers, [](const Layer& layer) {
                              return layer.isHoldingSlide();
                            }).value_or(layers.size());
  layers.edit([&](std::vector<Layer>& all) {
    all.insert(all.begin() + offset(place), copies.begin(), copies.end());
    if (anySeen) hideTheHoldingSlideBehind(place, all);
  });
  change.commit(std::move(layers), stack, std::nullopt, true);
}

// Sets one value and then moves the box back onto the canvas. On a 1920 wide canvas the width is
// held between 16 and 1920, and typing 640 for a box at x 1500 moves it to x 1280.
void typeBoxValue(Change& change, Field field, std::int64_t value, const StreamBase::LayerID& layer,
                  const StackID& stack) {
  const StreamBase::CanvasSize canvas = change.state.canvas;
  const auto width = static_cast<double>(canvas.width);
  const auto height = static_cast<double>(canvas.height);
  const auto typed = static_cast<double>(value);
  change.editLayer(layer, stack, [&](Layer& typedInto) {
    StreamBase::PixelRect r = typedInto.box.pixels(canvas);
    switch (field) {
      case Field::x:
        r.x = typed;
        break;
      case Field::y:
        r.y = typed;
        break;
      case Field::width:
        r.width = std::clamp(typed, width / 120, width);
        break;
      case Field::height:
        r.height = std::clamp(typed, height / 67.5, height);
        break;
    }
    // Runs after the switch because the furthest position allowed depends on the new width and
    // height.
    r.x = std::min(std::max(r.x, 0.0), width - r.width);
    r.y = std::min(std::max(r.y, 0.0), height - r.height);
    typedInto.box = Box(r, canvas);
  });
}

void select(Change& change, const Selecting& selecting, const StackID& stack) {
  const StreamBase::SharedList<Layer> layers = change.layers(stack);
  // Looks at the stack's own list only, so the id of a layer inside a group is refused as not
  // found.
  const auto isTopLevel = [&layers](const StreamBase::LayerID& id) {
    return firstWhere(layers, [&id](const Layer& layer) { return layer.id == id; }).has_value();
  };
  std::vector<StreamBase::LayerID> ids = change.state.selection(stack).ids;
  if (const auto* only = std::get_if<Selecting::Only>(&selecting.value)) {
    if (!isTopLevel(only->layer)) refuse(Refusal::notFound);
    ids = {only->layer};
  } else if (const auto* toggle = std::get_if<Selecting::Toggle>(&selecting.value)) {
    if (!isTopLevel(toggle->layer)) refuse(Refusal::notFound);
    if (contains(ids, toggle->layer)) {
      ids = without(std::move(ids), toggle->layer);
    } else {
      // Goes to the end: with A, B selected, toggling A twice leaves B, A.
      ids.push_back(toggle->layer);
    }
  } else if (std::holds_alternative<Selecting::All>(selecting.value)) {
    // Starts afresh, so hidden or locked layers selected earlier drop out, although either can
    // still be selected singly.
    ids.clear();
    for (const Layer& layer : layers) {
      if (layer.visible && !layer.locked) ids.push_back(layer.id);
    }
  } else {
    ids.clear();
  }
  change.select(Selection(std::move(ids)), stack);
}

void setCanvas(Change& change, const StreamBase::CanvasSize& size, bool busy) {
  // Asked first, so a busy canvas refuses with `canvasBusy` even for the size it already has.
  if (busy) refuse(Refusal::canvasBusy);
  if (size == change.state.canvas) refuse(Refusal::nothingChanged);
  // Boxes are fractions of the canvas, so every layer keeps its place.
  change.state.canvas = size;
  change.events.push_back({SceneEvent::CanvasChanged{size}});
}

}  // namespace SceneCore
