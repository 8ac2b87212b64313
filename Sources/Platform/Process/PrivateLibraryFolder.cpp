/*
 * Derives the folder from the /proc/self/exe link, two levels up from the program file, without
 * checking that it exists.
 */
#include "Platform/Process/PrivateLibraryFolder.h"

#include <system_error>

namespace Platform {

std::optional<std::filesystem::path> privateLibraryFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute()) return std::nullopt;
  return program.parent_path().parent_path() / "lib" / "tessary";
}

}  // namespace Platform
