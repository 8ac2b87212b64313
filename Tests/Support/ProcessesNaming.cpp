/*
 * Scans /proc and keeps each numeric entry whose environ text holds "=" followed by the folder's
 * path. A file that cannot be read counts as empty text, so that process is passed over.
 */
#include "ProcessesNaming.h"

#include <fstream>
#include <sstream>

namespace TestSupport {

namespace {

std::string contents(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

}  // namespace

std::vector<std::string> processesNaming(const std::filesystem::path& folder) {
  std::vector<std::string> left;
  // For /tmp/a the mark is "=/tmp/a", which HOME=/tmp/a/x matches and PATH=/bin:/tmp/a does not.
  const std::string mark = "=" + folder.string();
  std::error_code unread;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", unread)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (contents(entry.path() / "environ").find(mark) == std::string::npos) continue;
    std::string command = contents(entry.path() / "cmdline");
    // The kernel separates the arguments in cmdline with NUL bytes.
    for (char& c : command) c = c == '\0' ? ' ' : c;
    left.push_back(name + ": " + command);
  }
  return left;
}

}  // namespace TestSupport
