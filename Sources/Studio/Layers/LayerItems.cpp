/*
 * Chooses the scene a layer list shows and turns its layers into rows. `listing` picks the scene,
 * and `rows` then compares that scene's layers with what is on air and in Next to set each badge
 * and its buttons. Names, cameras and key letters come in as lookups by source, and `place` words
 * the position.
 */
#include "Studio/Layers/LayerItems.h"

#include <cmath>

namespace Studio::LayerItems {

namespace {

using SceneCore::Layer;
using SceneCore::LayerContent;

// Contents other than a source's picture give none, so their rows get no key letter and no name
// from a source.
std::optional<StreamBase::SourceID> sourceOf(const Layer& layer) {
  if (const auto* picture = layer.content.as<LayerContent::PictureCase>()) return picture->source;
  return std::nullopt;
}

// Whether a layer of that id is seen among the layers on air.
bool seenAmong(const StreamBase::SharedList<Layer>& onAir, const StreamBase::LayerID& id) {
  // A hidden layer in the composition does not count as on air, even when its id matches.
  for (const Layer& layer : onAir) {
    if (layer.visible && layer.id == id) return true;
  }
  return false;
}

std::optional<std::string> noteOf(LayerRowKind kind, const SceneCore::GraphicContents& graphics) {
  // A graphic that is missing and one whose text is empty get the same note.
  if (kind == LayerRowKind::lowerThird &&
      (!graphics.lowerThird || graphics.lowerThird->name.empty())) {
    return std::string(noNameYet);
  }
  if (kind == LayerRowKind::message && (!graphics.message || graphics.message->heading.empty())) {
    return std::string(noWordsYet);
  }
  return std::nullopt;
}

}  // namespace

LayerListing listing(const SceneCore::CoreState& state, bool wantsNext) {
  const std::optional<StreamBase::SceneID>& live = state.live.side.composition.scene;
  const std::optional<StreamBase::SceneID>& next = state.next;
  // A scene on Live that the show no longer holds is passed over in favour of Next.
  if (live && state.scenes.setup.scene(*live) != nullptr) {
    // With the same scene on Live and in Next, the Live listing wins even when Next was asked for.
    if (wantsNext && next && *next != *live) return LayerListing::next(*next);
    return LayerListing::live(*live);
  }
  if (next) return LayerListing::next(*next);
  return LayerListing::none();
}

std::vector<LayerItem> rows(const SceneCore::CoreState& state, const LayerListing& listing,
                            const Names& names, const Cameras& cameras, const Letters& letters) {
  if (!listing.scene()) return {};
  const SceneCore::Scene* scene = state.scenes.setup.scene(*listing.scene());
  if (scene == nullptr) return {};
  const bool isLive = listing.kind() == LayerListing::Case::live;
  const bool inNext = state.next == listing.scene();
  const StreamBase::SharedList<Layer>& onAir = state.live.side.composition.layers;

  std::vector<LayerItem> made;
  made.reserve(scene->layers.size());
  for (const Layer& layer : scene->layers) {
    const std::optional<StreamBase::SourceID> source = sourceOf(layer);
    const LayerRowKind kind = layerRowKind(layer.content, source && cameras.contains(*source));

    std::string name;
    // The layer's own name comes first, then its source's name, then the title of its kind.
    if (layer.name) {
      name = *layer.name;
    } else if (const auto named = source ? names.find(*source) : names.end();
               named != names.end()) {
      name = named->second;
    } else {
      name = title(kind);
    }
    std::optional<std::string> letter;
    if (source) {
      if (const auto found = letters.find(*source); found != letters.end()) letter = found->second;
    }

    // False for every row of a Next listing. The Holding slide row also counts as on air while the
    // program is held, whatever the composition's layers say.
    const bool onLive =
        isLive && ((kind == LayerRowKind::holdingSlide && state.live.side.holding) ||
                   seenAmong(onAir, layer.id));
    LayerItem::State badge = LayerItem::State::off;
    if (onLive) {
      // On air with the eye closed means "leaves" only if the edited scene is the one in Next;
      // otherwise no Take of it is waiting and the row stays "on air".
      badge = !layer.visible && inNext ? LayerItem::State::leaves : LayerItem::State::onAir;
    } else if (layer.visible && (!isLive || inNext)) {
      // On a Live list, a seen layer that is off air gets "next" only when the scene is in Next as
      // well.
      badge = LayerItem::State::next;
    }
    std::optional<std::string> note = noteOf(kind, scene->graphics);
    // Settled before the note is moved into the row. A note blocks Queue and Show but not Clear,
    // so an emptied graphic can still be taken off air.
    const bool offers = isLive && !note;

    // On a Live list without a note, a hidden layer off air offers Queue and Show, and a seen one
    // on air offers Clear.
    made.push_back(LayerItem{layer.id, kind, std::move(name), place(layer, kind), source,
                             std::move(letter), badge, layer.visible, layer.locked,
                             offers && !layer.visible, offers && !onLive, isLive && onLive,
                             std::move(note)});
  }
  return made;
}

std::string place(const Layer& layer, LayerRowKind kind) {
  if (kind == LayerRowKind::holdingSlide) return "Over all when held";
  if (isGraphic(kind)) return std::string(title(kind));
  const SceneCore::Box& box = layer.box;
  if (box == SceneCore::Box::full) return "Full screen";
  // The tolerance lets a typed 0.33 read as a third, while 0.35 gives "35 % wide".
  std::string words = std::abs(box.width - 1.0 / 3) < 0.01
                          ? std::string("A third wide")
                          : std::to_string(std::llround(box.width * 100)) + " % wide";
  // The side is judged by the box's centre: x 0.5 with width 0.5 has its centre at 0.75, so right.
  // A centre at exactly 0.5 also reads as right.
  words += box.x + box.width * 0.5 < 0.5 ? ", left" : ", right";
  return words;
}

}  // namespace Studio::LayerItems
