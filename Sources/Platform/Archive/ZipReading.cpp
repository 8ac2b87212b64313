/*
 * Reads a ZIP archive through libzip: opens it, counts its entries, describes one by index and
 * copies one's bytes to an open file. A step that cannot go on returns a failure, from
 * refusedArchive or from the write itself. The size limits are held against bytes as they are
 * unpacked, so they do not depend on a size the archive declares.
 */
#include "Platform/Archive/ZipReading.h"

#include <sys/stat.h>

#include <string_view>

#include "Platform/Files/WriteWholeFile.h"

namespace Platform {

namespace {

// Lets unique_ptr close the entry on each way out of copy, early returns included.
struct EntryClose {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using OpenEntry = std::unique_ptr<zip_file_t, EntryClose>;

}  // namespace

tl::unexpected<Failure> refusedArchive(ArchiveError error) {
  return failed(make_error_code(error), archiveErrorCategory().message(static_cast<int>(error)));
}

Expected<ZipArchive> openZipArchive(const std::filesystem::path& archive) {
  int error = 0;
  ZipArchive opened(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (opened == nullptr) return refusedArchive(ArchiveError::unreadable);
  return opened;
}

Expected<zip_uint64_t> zipEntryCount(zip_t* archive, const ArchiveLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return refusedArchive(ArchiveError::unreadable);
  if (static_cast<std::uint64_t>(count) > limits.mostEntries) {
    return refusedArchive(ArchiveError::unsafe);
  }
  return static_cast<zip_uint64_t>(count);
}

Expected<ZipEntryFacts> zipEntryFacts(zip_t* archive, zip_uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // libzip marks in `valid` which fields it filled in, so a field counts only when its bit is set.
  if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
      stat.name == nullptr) {
    return refusedArchive(ArchiveError::unreadable);
  }
  ZipEntryFacts facts;
  facts.name = stat.name;
  facts.encrypted =
      (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE;
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
    return refusedArchive(ArchiveError::unreadable);
  }
  if (system == ZIP_OPSYS_UNIX) {
    // The Unix mode sits in the upper 16 bits: 0x81A40000 gives 0100644, a regular file with
    // permissions 0644.
    const auto mode = static_cast<mode_t>(attributes >> 16);
    facts.madeOnUnix = true;
    facts.type = mode & S_IFMT;
    facts.permissions = mode & 07777;
  }
  return facts;
}

// A type of 0 passes, as when no Unix mode was recorded; a symbolic link or a device is turned
// away.
bool isPlainEntry(const ZipEntryFacts& facts) {
  return !facts.encrypted && (facts.type == 0 || facts.type == S_IFREG || facts.type == S_IFDIR);
}

Expected<void> ZipEntryCopier::copy(zip_uint64_t index, int target) {
  const OpenEntry source(zip_fopen_index(archive_, index, 0));
  if (source == nullptr) return refusedArchive(ArchiveError::unreadable);
  std::uint64_t entryBytes = 0;
  for (;;) {
    const zip_int64_t count = zip_fread(source.get(), buffer_.data(), buffer_.size());
    if (count < 0) return refusedArchive(ArchiveError::unreadable);
    if (count == 0) return {};
    entryBytes += static_cast<std::uint64_t>(count);
    // Runs on across calls, so largestTotal bounds all that one copier unpacks. The chunk that
    // crosses a limit is not written, though earlier chunks stay in `target`.
    totalBytes_ += static_cast<std::uint64_t>(count);
    if (entryBytes > limits_.largestEntry || totalBytes_ > limits_.largestTotal) {
      return refusedArchive(ArchiveError::tooLarge);
    }
    const Expected<void> written =
        writeAll(files_, target, std::string_view(buffer_.data(), static_cast<std::size_t>(count)));
    if (!written) return written;
  }
}

}  // namespace Platform
