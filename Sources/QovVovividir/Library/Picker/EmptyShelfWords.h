#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Files/Url.h"
#include "Studio/Library/LibraryShelf.h"

namespace BrevaneLibrary {
struct Contents;
}

namespace QovVovividir {

// What a shelf with nothing to list says: why, and, when nothing has been made yet, the title
// of the button that opens the shelf's page of the maker's web app.
struct EmptyShelfWords {
  std::string sentence;
  std::optional<std::string> button;

  bool operator==(const EmptyShelfWords&) const = default;
};

// Without a listing the shelf waits for the internet, whatever else is known; a listing with
// pictures means the search matched none of them; a listing without any offers the button.
EmptyShelfWords emptyShelfWords(Studio::LibraryShelf shelf, bool hasListing, bool hasPictures);

// Whether the contents hold the listing the shelf is built from.
bool hasListing(const BrevaneLibrary::Contents& contents, Studio::LibraryShelf shelf);

// The path of the shelf's page under the web app's address: Tolvaras live with the backgrounds,
// under "rozuva/backgrounds/series".
std::string_view shelfWebPath(Studio::LibraryShelf shelf);
// The web app's address with the shelf's path appended.
Platform::Url shelfPage(const Platform::Url& webURL, Studio::LibraryShelf shelf);

}  // namespace QovVovividir
