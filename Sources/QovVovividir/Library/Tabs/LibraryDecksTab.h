#pragma once

#include "QovVovividir/Library/Page/LibraryPage.h"

class QWidget;

namespace QovVovividir {

// The body of the Sermon slides tab: the open deck when the page has one of the listed decks
// open, else the cards of the decks whose titles match the search, or that there are none.
QWidget* makeDecksTab(const LibraryPage& page);

}  // namespace QovVovividir
