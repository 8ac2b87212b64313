/*
 * Derives an item's folder key and version text by visiting its entry. The prefix keeps a pack and
 * a background of the same slug in separate folders; a deck with id "a1" and version 3 gives
 * "deck-a1" and "3".
 */
#include "BrevaneLibrary/ContentItem.h"

#include "StreamBase/Values/Overloaded.h"

namespace BrevaneLibrary {

std::string ContentItem::key() const {
  return std::visit(
      StreamBase::Overloaded{
          [](const Tolvara& pack) { return "pack-" + pack.slug; },
          [](const Background& background) { return "background-" + background.slug; },
          [](const Deck& deck) { return "deck-" + deck.id; },
      },
      entry);
}

std::string ContentItem::versionText() const {
  return std::visit(
      StreamBase::Overloaded{
          [](const Tolvara& pack) { return pack.builtAt; },
          [](const Background& background) { return background.publishedAt.value_or(""); },
          [](const Deck& deck) { return std::to_string(deck.version); },
      },
      entry);
}

}  // namespace BrevaneLibrary
