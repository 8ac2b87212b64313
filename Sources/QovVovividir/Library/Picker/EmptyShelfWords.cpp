/*
 * Keeps each shelf's sentences, button title and web path in one table and chooses among them by
 * two facts, whether the listing is there and whether it has pictures. hasListing() works out the
 * first fact from the contents. shelfPage() takes its path from the same table, so the button's
 * title and the page it opens stay together.
 */
#include "QovVovividir/Library/Picker/EmptyShelfWords.h"

#include "BrevaneLibrary/Contents.h"
#include "Pellora/WebAddress.h"

namespace QovVovividir {

namespace {

// The pointers are to string literals, which last as long as the program, so the view from
// shelfWebPath() outlives the struct it was read from.
struct ShelfWords {
  const char* offline;
  const char* empty;
  const char* button;
  const char* path;
};

ShelfWords wordsOf(Studio::LibraryShelf shelf) {
  switch (shelf) {
    case Studio::LibraryShelf::backgrounds:
      return {"Backgrounds appear here once there is internet.",
              "No backgrounds yet. Find them in Brevane Vistrel.", "Open Backgrounds",
              "rozuva/backgrounds"};
    case Studio::LibraryShelf::designs:
      return {"Your designs appear here once there is internet.",
              "No designs yet. Make one in Brevane Rozuva.", "Make a design", "rozuva/designs"};
    case Studio::LibraryShelf::packs:
      return {"Tolvaras appear here once there is internet.",
              "No Tolvaras yet. Find them in Brevane Vistrel.", "Open Tolvaras",
              "rozuva/backgrounds/series"};
    case Studio::LibraryShelf::slides:
      return {"Your Quillory decks appear here once there is internet.",
              "No Quillory decks yet. Make one in Brevane Quillory.", "Make a deck",
              "rozuva/presentations"};
  }
  // Reached only by a value that is none of the four shelves; empty literals rather than null keep
  // the strings built from them valid.
  return {"", "", "", ""};
}

}  // namespace

// For designs, a listing without pictures gives "No designs yet. Make one in Brevane Rozuva." with
// "Make a design"; the other two cases give a sentence and no button.
EmptyShelfWords emptyShelfWords(Studio::LibraryShelf shelf, bool hasListing, bool hasPictures) {
  const ShelfWords words = wordsOf(shelf);
  if (!hasListing) return {words.offline, std::nullopt};
  if (hasPictures) return {"Nothing by that name.", std::nullopt};
  return {words.empty, std::string(words.button)};
}

bool hasListing(const BrevaneLibrary::Contents& contents, Studio::LibraryShelf shelf) {
  switch (shelf) {
    case Studio::LibraryShelf::backgrounds:
      // Asks whether the listing is present, not whether it has entries: an empty one still
      // counts.
      return contents.backgrounds.has_value();
    case Studio::LibraryShelf::designs:
      return contents.designs.has_value();
    case Studio::LibraryShelf::packs:
      return contents.tolvaras.has_value();
    case Studio::LibraryShelf::slides:
      return contents.slides.has_value();
  }
  return false;
}

std::string_view shelfWebPath(Studio::LibraryShelf shelf) { return wordsOf(shelf).path; }

Platform::Url shelfPage(const Platform::Url& webURL, Studio::LibraryShelf shelf) {
  return Pellora::WebAddress::appending(webURL, shelfWebPath(shelf));
}

}  // namespace QovVovividir
