#pragma once

#include <cstddef>
#include <string_view>

namespace CountdownDesigns {

// How large a catalogue document may be, so that what its reader makes of it stays small: a
// parsed JSON document takes ten and more times its text, and an object of many members costs
// time in the square of their number. No catalogue the library offers comes near (it is some
// hundreds of kilobytes); a document past any of them is refused before it is parsed.
namespace CatalogLimits {

inline constexpr std::size_t largestDocument = 8u << 20;
// Values of every kind in the whole document: numbers, strings, arrays, objects.
inline constexpr std::size_t mostValues = 1'000'000;
// Members of one object (a layer has 49 keys); elements of one array (designs, layers, fields,
// colour stops, circles or stars).
inline constexpr std::size_t mostMembers = 256;
inline constexpr std::size_t mostElements = 10'000;
// Bytes of one string or key, and arrays and objects inside one another.
inline constexpr std::size_t longestString = 64u << 10;
inline constexpr std::size_t deepestNesting = 32;

// Whether the text stays within every limit, read without building anything; a text that is
// not JSON passes, for the parser to refuse.
bool within(std::string_view text);

}  // namespace CatalogLimits

}  // namespace CountdownDesigns
