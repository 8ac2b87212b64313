#pragma once

#include <string>
#include <string_view>

namespace SupportKit {

// The text without the white space and line breaks (in the Unicode sense) at both ends.
std::string trimmed(std::string_view text);

}  // namespace SupportKit
