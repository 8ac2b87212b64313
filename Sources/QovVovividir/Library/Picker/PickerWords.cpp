/*
 * Chooses the picker's wording by shelf, building the search prompt from the shelf's raw value.
 */
#include "QovVovividir/Library/Picker/PickerWords.h"

#include <QString>

namespace QovVovividir {

namespace {

std::string prompt(Studio::LibraryShelf shelf) {
  const std::string_view title = Studio::rawValue(shelf);
  // The length is passed along because a string view need not end in a null.
  return "Search " + QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()))
                         .toLower()
                         .toStdString();
}

}  // namespace

PickerWords pickerWords(Studio::LibraryShelf shelf) {
  using Studio::LibraryShelf;
  switch (shelf) {
    case LibraryShelf::backgrounds:
    case LibraryShelf::packs:
      return {prompt(shelf), "All packs", "Add the whole pack"};
    case LibraryShelf::designs:
      return {prompt(shelf), "All designs", "Add every page"};
    case LibraryShelf::slides:
      return {prompt(shelf), "All decks", "Add the whole deck"};
  }
  // Reached only by a value that no case names; without a default, compilers can warn about an
  // unhandled shelf.
  return {prompt(shelf), "", ""};
}

}  // namespace QovVovividir
