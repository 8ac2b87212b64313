#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Platform/Base/Failure.h"

namespace Platform::DesktopEntry {

// The desktop entry that registers the app for its URL scheme, so that the desktop starts it
// with a callback address as its argument: "Exec=<executable> %u" and
// "MimeType=x-scheme-handler/<scheme>;".
std::string text(std::string_view name, std::string_view executable, std::string_view scheme);

// Writes the entry as "<fileName>" in the user's applications folder
// ($XDG_DATA_HOME/applications), replacing the one there.
Expected<std::filesystem::path> install(const std::string& fileName, const std::string& entry);

}  // namespace Platform::DesktopEntry
