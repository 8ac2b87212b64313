#pragma once

#include <string>
#include <vector>

namespace SupportKit::Words {

// Names joined into an English list for a message: "A", "A and B", "A, B and C" (no comma
// before "and"); the empty text for no names.
std::string list(const std::vector<std::string>& texts);

// The text without the white space and line breaks (in the Unicode sense) at both ends.
std::string trimmed(const std::string& text);

}  // namespace SupportKit::Words
