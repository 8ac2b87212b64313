#pragma once

#include <string_view>

namespace QovVovividir {

// Whether a library text is shown for the page's search: always while the search is empty,
// else when the text holds the search as typed (not trimmed), case ignored as the user's
// language compares letters. A search that is not UTF-8 matches nothing.
bool matches(std::string_view search, std::string_view text);

}  // namespace QovVovividir
