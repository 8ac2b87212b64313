/*
 * Builds the AppleScript text that opens a presentation, exports it as a PDF and closes it
 * unsaved, and the argument list that hands this text to the runner. The engine's variant picks
 * the lines for its app, which are wrapped in a run handler and joined by newlines. Nothing is run
 * or kept here.
 */
#include "QovVovividir/Slides/PresentationScripts.h"

#include <type_traits>
#include <variant>

namespace QovVovividir {

namespace {

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// The branch is chosen at compile time for each alternative of the variant; LibreOffice gives no
// lines, so its script would only set the two file variables.
std::vector<std::string> appBlock(const SlideConverter::Engine& engine) {
  return std::visit(
      [](const auto& app) -> std::vector<std::string> {
        using App = std::decay_t<decltype(app)>;
        if constexpr (std::is_same_v<App, SlideConverter::Engine::Keynote>) {
          return {"tell application id \"" + app.bundleID + "\"",
                  "    set theDocument to open sourceFile",
                  "    export theDocument to targetFile as PDF",
                  "    close theDocument saving no", "end tell"};
        } else if constexpr (std::is_same_v<App, SlideConverter::Engine::PowerPoint>) {
          return {"tell application \"Microsoft PowerPoint\"", "    open sourceFile",
                  "    set theDocument to active presentation",
                  "    save theDocument in targetFile as save as PDF",
                  "    close theDocument saving no", "end tell"};
        } else {
          return {};
        }
      },
      engine.value);
}

}  // namespace

std::string PresentationScripts::script(const SlideConverter::Engine& engine) {
  std::vector<std::string> lines = {"on run argv",
                                    "    set sourceFile to POSIX file (item 1 of argv)",
                                    "    set targetFile to POSIX file (item 2 of argv)"};
  for (std::string& line : appBlock(engine)) lines.push_back(std::move(line));
  lines.emplace_back("end run");
  return joinedLines(lines);
}

// The paths follow the script as separate arguments and arrive as items 1 and 2 of argv, so the
// source must come first. As they are never pasted into the script's text, quotes or spaces in a
// file name need no escaping.
std::vector<std::string> PresentationScripts::arguments(const std::string& script,
                                                        const std::filesystem::path& source,
                                                        const std::filesystem::path& target) {
  return {"-e", script, source.string(), target.string()};
}

}  // namespace QovVovividir
