#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Studio::Characters {

// The byte ends of the text's user-perceived characters, read over its UTF-8 in place (an
// invalid byte counts as one character); the whole text as one character when ICU cannot say.
// Empty for an empty text.
std::vector<std::size_t> ends(std::string_view text);

// The text with its first `firstEnd` bytes upper-cased as no particular language does it ("ß"
// gives "SS") and the rest kept byte for byte.
std::string upperCasingFirst(std::string_view text, std::size_t firstEnd);

// The text with its first user-perceived character upper-cased, the rest kept.
std::string capitalised(std::string_view text);

}  // namespace Studio::Characters
