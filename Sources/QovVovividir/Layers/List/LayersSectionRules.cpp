/*
 * Decides, from the studio's state, when live and next are two scenes worth telling apart, and
 * whether taking the waiting scene would change the order of layers.
 */
#include "QovVovividir/Layers/List/LayersSection.h"

#include <algorithm>

namespace QovVovividir {

std::optional<LayersSection::Both> LayersSection::both(
    const std::optional<StreamBase::SceneID>& live, const std::optional<std::string>& liveName,
    const std::optional<StreamBase::SceneID>& next) {
  // A live scene without its name counts as absent, and one scene on both sides is no choice at
  // all.
  if (!live || !liveName || !next || *live == *next) return std::nullopt;
  return Both{*live, *next};
}

bool LayersSection::orderChangesOnTake(const SceneCore::CoreState& state,
                                       const Studio::LayerListing& listing) {
  if (listing.kind() != Studio::LayerListing::Case::live || state.next != listing.scene()) {
    return false;
  }
  const std::optional<SceneCore::Composition> next = state.nextComposition();
  if (!next) return false;
  const StreamBase::SharedList<SceneCore::Layer>& onAir = state.live.side.composition.layers;
  // Only ids and their order count: 1, 2 against 1, 2, 3 or 2, 1 is a change, new contents under
  // the same id are not.
  return !std::equal(next->layers.begin(), next->layers.end(), onAir.begin(), onAir.end(),
                     [](const SceneCore::Layer& waiting, const SceneCore::Layer& shown) {
                       return waiting.id == shown.id;
                     });
}

}  // namespace QovVovividir
