#pragma once

#include <string>
#include <utility>

namespace InputKit {

// The two lines of a message: the text split once at its first line feed, empty parts left out,
// so a leading line feed is passed over and a text without a second part gives an empty second
// line. A carriage return and line feed together are one character of the text, not a split.
std::pair<std::string, std::string> messageLines(const std::string& text);

}  // namespace InputKit
