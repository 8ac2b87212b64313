#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Studio {

// The shelves the library screens show the content on, in the order of their tabs.
enum class LibraryShelf {
  backgrounds,
  designs,
  packs,
  slides,
};

inline constexpr std::array<LibraryShelf, 4> allLibraryShelves = {
    LibraryShelf::backgrounds, LibraryShelf::designs, LibraryShelf::packs, LibraryShelf::slides};

// The shelf's title as its tab shows it: "Backgrounds", "My designs", "Tolvaras",
// "Sermon slides".
std::string_view rawValue(LibraryShelf shelf);
// The shelf of exactly that title, letter case included; none for any other text.
std::optional<LibraryShelf> libraryShelf(std::string_view rawValue);

}  // namespace Studio
