#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "QovVovividir/Slides/SlideConverter.h"

namespace QovVovividir {

// How Keynote and PowerPoint export a presentation as a PDF where they exist: a script for the
// AppleScript runner, which takes the source and the target as its two arguments.
struct PresentationScripts {
  static constexpr std::string_view runner = "/usr/bin/osascript";

  // The script for Keynote (found under its bundle identifier) or PowerPoint; none is needed
  // for LibreOffice, whose own command line converts.
  static std::string script(const SlideConverter::Engine& engine);
  // The runner's arguments: the script, then the two files.
  static std::vector<std::string> arguments(const std::string& script,
                                            const std::filesystem::path& source,
                                            const std::filesystem::path& target);
};

}  // namespace QovVovividir
