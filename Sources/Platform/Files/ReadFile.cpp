/*
 * Reads a file through the shared `PosixFileSystem`, with the largest possible limit so that size
 * never refuses it.
 */
#include "Platform/Files/ReadFile.h"

#include <limits>

#include "Platform/Files/PosixFileSystem.h"

namespace Platform {

Expected<std::string> readWholeFile(const std::filesystem::path& file) {
  return PosixFileSystem::shared().readWholeFile(file, std::numeric_limits<std::size_t>::max());
}

}  // namespace Platform
