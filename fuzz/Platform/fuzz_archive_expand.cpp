// A lower-thirds archive as any bytes: it expands into its folder, within small limits, or is
// refused; nothing is ever written outside the folder, and a refusal leaves the folder empty.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Archive/ExpandFlat.h"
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
  return 0;
}
