/*
 * Compares a deck's service date with the coming Sunday's as text, to word the date and to tell
 * whether the deck is the one picked.
 */
#include "QovVovividir/Library/Cards/DeckWords.h"

namespace QovVovividir {

std::string dateWord(const BrevaneLibrary::Deck& deck, const std::string& sunday) {
  if (!deck.serviceDate) return "No date";
  if (*deck.serviceDate == sunday) return "This Sunday";
  return *deck.serviceDate;
}

bool isThisSundaysDeck(const BrevaneLibrary::Deck& deck, const std::string& sunday,
                       const BrevaneLibrary::DeckPick& pick) {
  // A deck without a date never matches, since an empty optional differs from any string.
  return deck.serviceDate == sunday &&
         pick == BrevaneLibrary::DeckPick{BrevaneLibrary::DeckPick::Use{deck}};
}

}  // namespace QovVovividir
