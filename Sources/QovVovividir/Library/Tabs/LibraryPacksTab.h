#pragma once

#include <QWidget>

#include "QovVovividir/Library/Page/LibraryPage.h"

namespace QovVovividir {

// The body of the Library page's Tolvaras tab: the pack open on the page, else a card for each
// pack whose name holds the page's search, in listing order; a sentence alone while the board
// has no listing of packs. Made again from the board and the page's state at each change of
// either; the open pack's view stays while that pack stays open. It shows inside the page's
// scroll area and makes its content once placed there. Main queue only.
QWidget* makePacksTab(const LibraryPage& page);

}  // namespace QovVovividir
