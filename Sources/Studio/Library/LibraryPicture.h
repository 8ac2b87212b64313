#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "BrevaneLibrary/Background.h"
#include "BrevaneLibrary/Deck.h"
#include "BrevaneLibrary/SavedDesign.h"
#include "BrevaneLibrary/Tolvara.h"
#include "Studio/Library/LibraryAlbum.h"

namespace Studio {

// One picture as the library views show it and hand back when the operator picks it: a
// downloaded file, a background still to download, or the one picture that stands for a
// whole album with nothing on this computer yet.
struct LibraryPicture {
  using Item = std::variant<BrevaneLibrary::Background, BrevaneLibrary::SavedDesign,
                            BrevaneLibrary::Tolvara, BrevaneLibrary::Deck>;

  std::string id;
  std::string title;
  std::string group;                    // the album it belongs to
  std::optional<std::string> address;   // a preview's address while it is not downloaded
  std::optional<std::filesystem::path> file;
  Item item;  // what fetching it downloads

  bool operator==(const LibraryPicture&) const = default;

  // The picture that stands for the album: its id, title, group and address, no file, and its
  // item, a background group's first background.
  static LibraryPicture standingFor(const LibraryAlbum& album);
};

}  // namespace Studio
