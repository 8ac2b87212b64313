#pragma once

#include <string_view>

namespace Platform {

// Whether the text is an address the updater may fetch: the scheme exactly "https" (lower
// case), a host, no user information ("https://name:secret@host/" is refused), and no blank or
// control character anywhere.
bool isHttpsAddress(std::string_view text);

}  // namespace Platform
