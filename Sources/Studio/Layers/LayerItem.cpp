/*
 * Converts a row's badge to its text and back, both through the one table in the header.
 */
#include "Studio/Layers/LayerItem.h"

namespace Studio {

std::string_view rawValue(LayerItem::State state) {
  return StreamBase::caseTexts<LayerItem::State>.text(state);
}

std::optional<LayerItem::State> layerStateFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<LayerItem::State>.value(text);
}

}  // namespace Studio
