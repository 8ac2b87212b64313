/*
 * Maps a layer's kind to the name of its symbol through one switch; the names are string literals,
 * so the returned views stay valid for the whole run.
 */
#include "QovVovividir/Layers/List/LayerRowKindSymbols.h"

namespace QovVovividir::LayerRowKindSymbols {

std::string_view symbol(Studio::LayerRowKind kind) {
  using Studio::LayerRowKind;
  // There is no default label, so a compiler that checks enum switches can point out a kind that
  // has no case here.
  switch (kind) {
    case LayerRowKind::camera:
      return "video";
    case LayerRowKind::picture:
      return "photo";
    case LayerRowKind::lowerThird:
      return "rectangle.bottomthird.inset.filled";
    case LayerRowKind::countdown:
      return "timer";
    case LayerRowKind::message:
      return "bubble.left";
    case LayerRowKind::seriesBar:
      return "rectangle.topthird.inset.filled";
    case LayerRowKind::sermonSlides:
      return "rectangle.on.rectangle";
    case LayerRowKind::holdingSlide:
      return "pause.fill";
    case LayerRowKind::group:
      return "square.stack.3d.up";
  }
  // A value outside the enumeration, as a stored number could give.
  return "square";
}

}  // namespace QovVovividir::LayerRowKindSymbols
