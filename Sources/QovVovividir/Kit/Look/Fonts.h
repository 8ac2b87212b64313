#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace QovVovividir::Fonts {

// Registers every file directly in the folder whose name ends exactly in ".ttf" for the process
// and gives the family of the app's text face (named "DM Sans…") when its Regular face is among
// them; the first one found is kept as `textFamily`. Only the Regular face decides: the other
// weights are not looked for. Files that are not fonts are passed over; a folder that cannot
// be listed registers nothing. No failure.
std::optional<std::string> registerFrom(const std::optional<std::filesystem::path>& folder);

// The family of the app's text face once registered; nothing before, or without one.
const std::optional<std::string>& textFamily();
// Whether the text face's Regular face can be used: the text styles use it, else the system font.
bool isAvailable();

}  // namespace QovVovividir::Fonts
