#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "BrevaneLibrary/Deck.h"
#include "BrevaneLibrary/SavedDesign.h"
#include "BrevaneLibrary/Tolvara.h"
#include "Studio/Library/BackgroundGroup.h"

namespace Studio {

// One album of a library shelf, made afresh from the board at each ask: a group of
// backgrounds, a series-graphics pack, a saved design or a sermon-slide deck.
struct LibraryAlbum {
  using Item = std::variant<BackgroundGroup, BrevaneLibrary::Tolvara, BrevaneLibrary::SavedDesign,
                            BrevaneLibrary::Deck>;

  std::string id;  // "group-", "pack-", "design-" or "deck-slides-" and the item's own id
  std::string title;
  std::string detail;                   // the line under the title
  std::optional<std::string> address;   // a cover to preview before anything is downloaded
  std::optional<std::filesystem::path> file;  // a cover already on this computer
  Item item;
  std::string group;  // the heading its pictures carry

  bool operator==(const LibraryAlbum&) const = default;
};

}  // namespace Studio
