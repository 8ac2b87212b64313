#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace QovVovividir::Fonts {

// Registers every ".ttf" file of the folder for the process and gives the family of the app's
// text face (named "DM Sans…") when it is among them; the first one found is kept as
// `textFamily`. Files that are not fonts are passed over; a folder that cannot be listed
// registers nothing. No failure.
std::optional<std::string> registerFrom(const std::optional<std::filesystem::path>& folder);

// The family of the app's text face once registered; nothing before, or without one.
const std::optional<std::string>& textFamily();

}  // namespace QovVovividir::Fonts
