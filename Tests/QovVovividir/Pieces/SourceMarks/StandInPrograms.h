/*
 * Lets tests decide which programs seem to be installed. Each install writes a desktop entry into
 * a temporary folder and notes its path, and the function from appAt answers from those notes in
 * place of SourceMark::installedApp, recording each identifier it is asked for.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Pieces/SourceMarks/SourceMark.h"
#include "Support/TemporaryFolder.h"

namespace MarkTests {

inline void write(const std::filesystem::path& file, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is on disk before a test
  // reads it.
  std::ofstream(file, std::ios::binary) << text;
}

// The rectangle covers the whole picture, so a pixel well inside it has exactly this colour at
// whatever size it is drawn.
inline std::string square(const char* colour) {
  return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                     "<rect width=\"16\" height=\"16\" fill=\"") +
         colour + "\"/></svg>";
}

// Stand-ins for the programs the marks name by identifier, which are not made for this system:
// each a desktop entry in a temporary folder whose icon is a square of its own colour.
class StandInPrograms {
 public:
  void install(const std::string& bundleID, const char* colour) {
    const auto icon = folder_ / (bundleID + ".svg");
    write(icon, square(colour));
    const auto entry = folder_ / (bundleID + ".desktop");
    // The action group comes first and names an icon that does not exist, so a reader that took
    // the first Icon line would find no picture.
    write(entry, "[Desktop Action New]\nIcon=/nowhere.svg\n[Desktop Entry]\nType=Application\n"
                 "Name=" + bundleID + "\nIcon=" + icon.string() + "\n");
    entries_[bundleID] = entry;
  }
  void installEntry(const std::string& bundleID, const std::string& text) {
    const auto entry = folder_ / (bundleID + ".desktop");
    write(entry, text);
    entries_[bundleID] = entry;
  }
  // The returned function holds a pointer to this object, which must outlive it and stay in place.
  QovVovividir::SourceMark::AppAt appAt() {
    return [this](const std::string& bundleID) -> std::optional<std::filesystem::path> {
      // Recorded before the search, so identifiers that are not installed, and repeats, appear
      // too.
      asked_.push_back(bundleID);
      const auto found = entries_.find(bundleID);
      if (found == entries_.end()) return std::nullopt;
      return found->second;
    };
  }
  const std::vector<std::string>& asked() const { return asked_; }

 private:
  TestSupport::TemporaryFolder folder_;
  std::map<std::string, std::filesystem::path> entries_;
  std::vector<std::string> asked_;
};

}  // namespace MarkTests
