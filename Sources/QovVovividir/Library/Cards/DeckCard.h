#pragma once

#include "BrevaneLibrary/Deck.h"
#include "QovVovividir/Library/Page/LibraryPage.h"

class QWidget;

namespace QovVovividir {

// The card of one sermon-slide deck: its cover, title, date and slide count, how it stands on
// this computer (or that it waits for approval), its Open button and, once approved, its
// download button.
QWidget* deckCard(const LibraryPage& page, const BrevaneLibrary::Deck& deck);

}  // namespace QovVovividir
