/*
 * Decides whether an address names a local file and resolves it to a regular file inside a given
 * folder, answering none on any failure instead of throwing.
 */
#include "QovVovividir/Library/Previews/PreviewFile.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "Platform/Files/Url.h"

namespace QovVovividir {

namespace fs = std::filesystem;

bool isFileAddress(std::string_view address) {
  constexpr std::string_view scheme = "file:";
  if (address.size() < scheme.size()) return false;
  // The cast matters: `std::tolower` is undefined for a negative `char`.
  return std::equal(scheme.begin(), scheme.end(), address.begin(), [](char wanted, char given) {
    return wanted == std::tolower(static_cast<unsigned char>(given));
  });
}

std::optional<fs::path> regularFileInside(const fs::path& file, const fs::path& folder) {
  if (file.empty() || folder.empty()) return std::nullopt;
  std::error_code error;
  // Both paths are made canonical before comparing, so links and ".." are resolved on each side.
  const fs::path real = fs::canonical(file, error);
  if (error) return std::nullopt;
  const fs::path realFolder = fs::canonical(folder, error);
  if (error) return std::nullopt;
  // Compares whole path components, not characters: "/a/packs2/x.png" is not inside "/a/packs",
  // though its text begins the same way.
  const auto [inFolder, inFile] =
      std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
  // The folder itself is no file inside it.
  if (inFolder != realFolder.end() || inFile == real.end()) return std::nullopt;
  if (!fs::is_regular_file(real, error) || error) return std::nullopt;
  return real;
}

std::optional<fs::path> fileOfAddress(std::string_view address, const fs::path& folder) {
  if (!isFileAddress(address)) return std::nullopt;
  const std::optional<fs::path> file = Platform::Url(std::string(address)).filePath();
  if (!file) return std::nullopt;
  return regularFileInside(*file, folder);
}

}  // namespace QovVovividir
