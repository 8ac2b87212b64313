// An archive as any bytes, expanded both flat (a lower-thirds archive) and as a tree (an update):
// each expands into its folder, within small limits, or is refused; nothing is ever written
// outside the folder, a refusal leaves the flat folder empty and makes no tree, and a tree holds
// only plain files and folders without set-id bits.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Archive/ExpandFlat.h"
#include "Platform/Archive/ExpandTree.h"
#include "Platform/Files/WriteFully.h"

namespace {

namespace fs = std::filesystem;

// A private folder for one input, holding the archive beside the folder it expands into; it
// goes with the input.
struct PrivateFolder {
  fs::path path;

  PrivateFolder() {
    std::string pattern = (fs::temp_directory_path() / "fuzz-archive-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

std::size_t entriesBelow(const fs::path& folder) {
  std::size_t count = 0;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) ++count;
  return count;
}

// Nothing below the folder but plain files and folders, none of them set-id.
bool holdsOnlyPlainItems(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat facts {};
    if (::lstat(entry.path().c_str(), &facts) != 0) return false;
    if (!S_ISREG(facts.st_mode) && !S_ISDIR(facts.st_mode)) return false;
    if ((facts.st_mode & (S_ISUID | S_ISGID | S_ISVTX)) != 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PrivateFolder top;
  const fs::path archive = top.path / "archive.zip";
  const fs::path folder = top.path / "folder";
  fs::create_directory(folder);
  const int file = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) std::abort();
  if (!Platform::writeFully(file, {reinterpret_cast<const char*>(data), size})) std::abort();
  ::close(file);
  const Platform::ArchiveLimits limits{
      .largestEntry = 64 << 10, .largestTotal = 256 << 10, .mostEntries = 64};
  const auto expanded = Platform::expandFlat(archive, folder, limits);
  // Only the archive and the folder itself lie directly in the private folder.
  if (entriesBelow(top.path) != 2 + entriesBelow(folder)) std::abort();
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!expanded || entry.path().filename().string().starts_with('.')) std::abort();
    if (!entry.is_regular_file()) std::abort();
  }
  const fs::path tree = top.path / "tree";
  const auto expandedTree = Platform::expandTree(archive, tree, limits);
  // The tree, when it was made, is the only thing beside the archive and the flat folder.
  const std::size_t treeEntries = expandedTree ? 1 + entriesBelow(tree) : 0;
  if (fs::exists(tree) != expandedTree.has_value()) std::abort();
  if (entriesBelow(top.path) != 2 + entriesBelow(folder) + treeEntries) std::abort();
  if (expandedTree && !holdsOnlyPlainItems(tree)) std::abort();
  return 0;
}
