#pragma once

#include <string>
#include <vector>

namespace SupportKit::Words {

// Names joined into an English list for a message: "A", "A and B", "A, B and C" (no comma
// before "and"); the empty text for no names.
std::string list(const std::vector<std::string>& texts);

}  // namespace SupportKit::Words
