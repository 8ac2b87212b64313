/*
 * Reads and writes whole files, turning failures into nothing.
 */
#include "Pellora/SmallFile.h"

#include <system_error>

#include "Platform/Files/ReadFile.h"
#include "StreamBase/DurableWrite.h"

namespace Pellora::SmallFile {

std::optional<std::string> read(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  // Checked before reading so that a huge file is never loaded, and again afterwards because the
  // file may have grown in between.
  if (error || size > largest) return std::nullopt;
  auto bytes = Platform::readWholeFile(file);
  if (!bytes || bytes->size() > largest) return std::nullopt;
  return std::move(*bytes);
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  (void)StreamBase::DurableWrite::write(bytes, file);
}

}  // namespace Pellora::SmallFile
