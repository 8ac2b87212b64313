/*
 * Keeps the tab titles in one switch and finds a shelf by comparing against it, so the two
 * directions cannot drift apart.
 */
#include "Studio/Library/LibraryShelf.h"

namespace Studio {

std::string_view rawValue(LibraryShelf shelf) {
  switch (shelf) {
    case LibraryShelf::backgrounds:
      return "Backgrounds";
    case LibraryShelf::designs:
      return "My designs";
    case LibraryShelf::packs:
      return "Tolvaras";
    case LibraryShelf::slides:
      return "Sermon slides";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

std::optional<LibraryShelf> libraryShelf(std::string_view raw) {
  for (const LibraryShelf shelf : allLibraryShelves) {
    if (rawValue(shelf) == raw) return shelf;
  }
  return std::nullopt;
}

}  // namespace Studio
