#pragma once

#include "BrevaneLibrary/Deck.h"
#include "QovVovividir/Library/Page/LibraryPage.h"

class QWidget;

namespace QovVovividir {

// The open deck: back to all decks, its title and slide count, "Use this Sunday"
// ("deck.usesunday") while it is approved and not yet the deck this Sunday uses, and its
// downloaded slides, or what it takes to see them.
QWidget* deckView(const LibraryPage& page, const BrevaneLibrary::Deck& deck);

}  // namespace QovVovividir
