#pragma once

#include <string>
#include <variant>

#include "BrevaneLibrary/Background.h"
#include "BrevaneLibrary/Deck.h"
#include "BrevaneLibrary/Tolvara.h"

namespace BrevaneLibrary {

// One item of the library that can be downloaded, with its listing entry.
struct ContentItem {
  std::variant<Tolvara, Background, Deck> entry;

  // The key of the item's folder in the church's folder of items and of its download state:
  // "pack-" and the slug, "background-" and the slug, or "deck-" and the id.
  std::string key() const;
  // The text a finished download writes as its version and a copy's version is compared with:
  // the pack's build stamp, the background's publication stamp (or ""), the deck's version in
  // decimal.
  std::string versionText() const;

  bool operator==(const ContentItem&) const = default;
};

}  // namespace BrevaneLibrary
