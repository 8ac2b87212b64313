#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace Platform {

// The most an archive from outside may expand to. Sizes are counted as the bytes are written,
// never taken from the archive's own headers, which may lie.
struct ArchiveLimits {
  std::uint64_t largestEntry = std::uint64_t{256} << 20;
  std::uint64_t largestTotal = std::uint64_t{1} << 30;
  std::size_t mostEntries = 10'000;
};

// Expands the ZIP archive's files into `folder` (which must exist) under the last component of
// their names, leaving the archive's sub-folders out; a later entry of the same name overwrites
// an earlier one. Folder entries and names that begin with "." are passed over, so an entry can
// neither replace a hidden file beside it (the archive itself, say) nor make one.
//
// The archive is expanded whole or not at all: every entry is first written to a hidden
// temporary file, and only when all of them are whole do they take their names. An archive that
// is unreadable or unsafe or too large (`ArchiveError`) leaves the folder as it was; so does a
// failure of the file system, except one while the finished files take their names.
Expected<void> expandFlat(const std::filesystem::path& archive, const std::filesystem::path& folder,
                          const ArchiveLimits& limits = {},
                          FileSystem& files = PosixFileSystem::shared());

}  // namespace Platform
