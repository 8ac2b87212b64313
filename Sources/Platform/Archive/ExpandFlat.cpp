#include "Platform/Archive/ExpandFlat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Archive/ArchiveError.h"
#include "Platform/Files/WriteWholeFile.h"
#include "Platform/Random/Uuid.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryClose {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using OpenArchive = std::unique_ptr<zip_t, ArchiveDiscard>;
using OpenEntry = std::unique_ptr<zip_file_t, EntryClose>;

tl::unexpected<Failure> refused(ArchiveError error) {
  return failed(make_error_code(error), archiveErrorCategory().message(static_cast<int>(error)));
}

// Whether the name, followed from the folder, could lead out of it.
bool reachesOutside(std::string_view name) {
  if (name.starts_with('/')) return true;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find('/', start);
    if (name.substr(start, end - start) == "..") return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

// The name the entry gets in the flat folder; empty for an entry that is passed over.
std::string flatName(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (last.empty() || last.front() == '.') return {};
  return std::string(last);
}

// Only archivers on Unix record a file's type; theirs must be a plain file or a folder.
bool isFileOrFolder(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
    return false;
  }
  if (system != ZIP_OPSYS_UNIX) return true;
  const mode_t type = (attributes >> 16) & S_IFMT;
  return type == 0 || type == S_IFREG || type == S_IFDIR;
}

struct Entry {
  zip_uint64_t index = 0;
  std::string name;  // in the flat folder
};

// The entries to write, in archive order, once every entry has been found safe.
Expected<std::vector<Entry>> entriesToWrite(zip_t* archive, const ArchiveLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return refused(ArchiveError::unreadable);
  if (static_cast<std::uint64_t>(count) > limits.mostEntries) return refused(ArchiveError::unsafe);
  std::vector<Entry> entries;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t facts;
    zip_stat_init(&facts);
    if (zip_stat_index(archive, index, 0, &facts) != 0 || (facts.valid & ZIP_STAT_NAME) == 0 ||
        facts.name == nullptr) {
      return refused(ArchiveError::unreadable);
    }
    const std::string_view name = facts.name;
    const bool encrypted =
        (facts.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && facts.encryption_method != ZIP_EM_NONE;
    if (reachesOutside(name) || encrypted || !isFileOrFolder(archive, index)) {
      return refused(ArchiveError::unsafe);
    }
    if (name.ends_with('/')) continue;
    std::string flat = flatName(name);
    if (!flat.empty()) entries.push_back({index, std::move(flat)});
  }
  return entries;
}

class Expansion {
 public:
  Expansion(zip_t* archive, const fs::path& folder, const ArchiveLimits& limits, FileSystem& files)
      : archive_(archive),
        folder_(folder),
        limits_(limits),
        files_(files),
        prefix_(".expanding-" + newUuidText() + "-") {}

  // Removes the temporary files of an expansion that did not finish.
  ~Expansion() {
    for (const auto& [name, temporary] : staged_) (void)files_.remove(temporary);
  }

  Expected<void> write(const Entry& entry) {
    auto [place, isNew] = staged_.try_emplace(entry.name);
    if (isNew) place->second = folder_ / (prefix_ + std::to_string(staged_.size()));
    const OpenEntry source(zip_fopen_index(archive_, entry.index, 0));
    if (source == nullptr) return refused(ArchiveError::unreadable);
    const Expected<int> target =
        files_.open(place->second, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (!target) return failed(target.error());
    Expected<void> copied = copy(source.get(), *target);
    const Expected<void> closed = files_.close(*target);
    if (copied && !closed) copied = failed(closed.error());
    return copied;
  }

  // Gives every finished file its name in the folder.
  Expected<void> finish() {
    while (!staged_.empty()) {
      const auto first = staged_.begin();
      const Expected<void> moved = files_.rename(first->second, folder_ / first->first);
      if (!moved) return moved;
      staged_.erase(first);
    }
    return {};
  }

 private:
  Expected<void> copy(zip_file_t* source, int target) {
    std::uint64_t entryBytes = 0;
    for (;;) {
      const zip_int64_t count = zip_fread(source, buffer_.data(), buffer_.size());
      if (count < 0) return refused(ArchiveError::unreadable);
      if (count == 0) return {};
      entryBytes += static_cast<std::uint64_t>(count);
      totalBytes_ += static_cast<std::uint64_t>(count);
      if (entryBytes > limits_.largestEntry || totalBytes_ > limits_.largestTotal) {
        return refused(ArchiveError::tooLarge);
      }
      const Expected<void> written = writeAll(
          files_, target, std::string_view(buffer_.data(), static_cast<std::size_t>(count)));
      if (!written) return written;
    }
  }

  zip_t* archive_;
  const fs::path& folder_;
  const ArchiveLimits& limits_;
  FileSystem& files_;
  const std::string prefix_;
  // Each name in the folder with the temporary file that holds its latest entry.
  std::map<std::string, fs::path> staged_;
  std::uint64_t totalBytes_ = 0;
  std::array<char, 64 * 1024> buffer_{};
};

}  // namespace

Expected<void> expandFlat(const fs::path& archivePath, const fs::path& folder,
                          const ArchiveLimits& limits, FileSystem& files) {
  int error = 0;
  const OpenArchive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (archive == nullptr) return refused(ArchiveError::unreadable);
  const Expected<std::vector<Entry>> entries = entriesToWrite(archive.get(), limits);
  if (!entries) return failed(entries.error());
  Expansion expansion(archive.get(), folder, limits, files);
  for (const Entry& entry : *entries) {
    const Expected<void> written = expansion.write(entry);
    if (!written) return written;
  }
  return expansion.finish();
}

}  // namespace Platform
