#pragma once

#include <optional>

#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// The row of the layer list's primary selected layer: the first of the listed scene's rows with
// that layer's id. None when nothing is selected or no row has it (the selection may name a
// layer the list no longer shows).
std::optional<Studio::LayerItem> selectedRow(const Studio::Rig& rig);

}  // namespace QovVovividir
