/*
 * Makes the parent folders with ordinary permissions, then the last one with `mkdir`, so that it
 * never exists with wider permissions than 0700, not even briefly.
 */
#include "Platform/Files/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace Platform {

Expected<void> makePrivateFolder(const std::filesystem::path& folder, const std::string& sentence) {
  std::error_code error;
  std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return failed(error, sentence);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return failedWithSystemError(errno, sentence);
  }
  return {};
}

}  // namespace Platform
