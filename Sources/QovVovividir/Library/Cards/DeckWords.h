#pragma once

#include <string>

#include "BrevaneLibrary/Deck.h"
#include "BrevaneLibrary/DeckPick.h"

namespace QovVovividir {

// When a deck is for: "No date" without a service date, "This Sunday" when it is exactly the
// coming Sunday's text, else the date as the listing has it.
std::string dateWord(const BrevaneLibrary::Deck& deck, const std::string& sunday);

// The deck is dated the coming Sunday and is the very deck that Sunday uses.
bool isThisSundaysDeck(const BrevaneLibrary::Deck& deck, const std::string& sunday,
                       const BrevaneLibrary::DeckPick& pick);

}  // namespace QovVovividir
