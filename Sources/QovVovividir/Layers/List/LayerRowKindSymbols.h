#pragma once

#include <string_view>

#include "Studio/Layers/LayerRowKind.h"

namespace QovVovividir::LayerRowKindSymbols {

// The system symbol of a layer's kind, for thumbnail badges: "video" for a camera, "photo" for
// a picture, "pause.fill" for the Holding slide…; "square" for a kind the table does not know.
std::string_view symbol(Studio::LayerRowKind kind);

}  // namespace QovVovividir::LayerRowKindSymbols
