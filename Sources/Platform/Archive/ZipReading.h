#pragma once

#include <sys/types.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Archive/ArchiveError.h"
#include "Platform/Archive/ExpandFlat.h"
#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"

// What every expansion of a ZIP archive reads the archive with. Only the expansions include it.
namespace Platform {

struct ZipArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipArchiveDiscard>;

tl::unexpected<Failure> refusedArchive(ArchiveError error);

// The archive opened for reading, its directory checked for consistency first.
Expected<ZipArchive> openZipArchive(const std::filesystem::path& archive);

// How many entries the archive holds: refused as unsafe past the limit.
Expected<zip_uint64_t> zipEntryCount(zip_t* archive, const ArchiveLimits& limits);

// What the archive says of one entry.
struct ZipEntryFacts {
  std::string name;
  bool encrypted = false;
  bool madeOnUnix = false;  // only then are `type` and `permissions` recorded
  mode_t type = 0;          // S_IFREG, S_IFLNK … or 0 when none is recorded
  mode_t permissions = 0;
};

Expected<ZipEntryFacts> zipEntryFacts(zip_t* archive, zip_uint64_t index);

// Whether the entry may be expanded at all: not encrypted, and a plain file or a folder as far
// as the archive tells.
bool isPlainEntry(const ZipEntryFacts& facts);

// Copies entries' bytes into files, counting them against the limits as they are written.
class ZipEntryCopier {
 public:
  ZipEntryCopier(zip_t* archive, const ArchiveLimits& limits, FileSystem& files)
      : archive_(archive), limits_(limits), files_(files) {}

  // Writes the entry's bytes to the open file `target`.
  Expected<void> copy(zip_uint64_t index, int target);

 private:
  zip_t* archive_;
  const ArchiveLimits& limits_;
  FileSystem& files_;
  std::uint64_t totalBytes_ = 0;
  std::array<char, 64 * 1024> buffer_{};
};

}  // namespace Platform
