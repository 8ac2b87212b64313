#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// One entry of a test archive.
struct ZipEntry {
  enum class Kind { file, folder, link };

  std::string name;
  std::string bytes;  // a link's target for a link
  Kind kind = Kind::file;
  bool encrypted = false;
  // The type and permission bits an archiver on Unix records (S_IFREG | 0755, say); 0 records
  // none. A link records its own.
  unsigned mode = 0;
};

// Writes the entries, in order, as a ZIP archive whose files are deflated; a link is recorded
// as an archiver on Unix records one (its type in the external attributes).
void writeZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries);

}  // namespace TestSupport
