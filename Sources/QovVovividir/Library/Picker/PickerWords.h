#pragma once

#include <string>

#include "Studio/Library/LibraryShelf.h"

namespace QovVovividir {

// What the album picker says on one shelf: the search field's prompt (its tab's title in lower
// case), the back button's title and the whole-album button's title.
struct PickerWords {
  std::string prompt;
  std::string back;
  std::string whole;

  bool operator==(const PickerWords&) const = default;
};

PickerWords pickerWords(Studio::LibraryShelf shelf);

}  // namespace QovVovividir
