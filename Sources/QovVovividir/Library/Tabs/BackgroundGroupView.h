#pragma once

#include <QWidget>

#include "QovVovividir/Library/Page/LibraryPage.h"
#include "Studio/Library/BackgroundGroup.h"

class QScrollArea;

namespace QovVovividir {

// An open background pack: a header with the way back to all packs, the pack's name, how many
// of its stills are on this computer and the button that downloads the rest (at most
// `stillsAtOnce` of them, online only), then the grid of the stills the search keeps: all of
// them when the pack's name holds the search. Made again when any of it changes; the scroll
// area holds it and outlives it. Main queue only.
QWidget* backgroundGroupView(const LibraryPage& page, const Studio::BackgroundGroup& group,
                             QScrollArea& scroll);

}  // namespace QovVovividir
