#include "Platform/Archive/ExpandFlat.h"

#include <fcntl.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Archive/ArchiveError.h"
#include "Platform/Archive/ZipReading.h"
#include "Platform/Random/Uuid.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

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

struct Entry {
  zip_uint64_t index = 0;
  std::string name;  // in the flat folder
};

// The entries to write, in archive order, once every entry has been found safe.
Expected<std::vector<Entry>> entriesToWrite(zip_t* archive, const ArchiveLimits& limits) {
  const Expected<zip_uint64_t> count = zipEntryCount(archive, limits);
  if (!count) return failed(count.error());
  std::vector<Entry> entries;
  for (zip_uint64_t index = 0; index < *count; ++index) {
    const Expected<ZipEntryFacts> facts = zipEntryFacts(archive, index);
    if (!facts) return failed(facts.error());
    const std::string_view name = facts->name;
    if (reachesOutside(name) || !isPlainEntry(*facts)) return refusedArchive(ArchiveError::unsafe);
    if (name.ends_with('/')) continue;
    std::string flat = flatName(name);
    if (!flat.empty()) entries.push_back({index, std::move(flat)});
  }
  return entries;
}

class Expansion {
 public:
  Expansion(zip_t* archive, const fs::path& folder, const ArchiveLimits& limits, FileSystem& files)
      : folder_(folder),
        files_(files),
        copier_(archive, limits, files),
        prefix_(".expanding-" + newUuidText() + "-") {}

  // Removes the temporary files of an expansion that did not finish.
  ~Expansion() {
    for (const auto& [name, temporary] : staged_) (void)files_.remove(temporary);
  }

  Expected<void> write(const Entry& entry) {
    auto [place, isNew] = staged_.try_emplace(entry.name);
    if (isNew) place->second = folder_ / (prefix_ + std::to_string(staged_.size()));
    const Expected<int> target =
        files_.open(place->second, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (!target) return failed(target.error());
    Expected<void> copied = copier_.copy(entry.index, *target);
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
  const fs::path& folder_;
  FileSystem& files_;
  ZipEntryCopier copier_;
  const std::string prefix_;
  // Each name in the folder with the temporary file that holds its latest entry.
  std::map<std::string, fs::path> staged_;
};

}  // namespace

Expected<void> expandFlat(const fs::path& archivePath, const fs::path& folder,
                          const ArchiveLimits& limits, FileSystem& files) {
  const Expected<ZipArchive> archive = openZipArchive(archivePath);
  if (!archive) return failed(archive.error());
  const Expected<std::vector<Entry>> entries = entriesToWrite(archive->get(), limits);
  if (!entries) return failed(entries.error());
  Expansion expansion(archive->get(), folder, limits, files);
  for (const Entry& entry : *entries) {
    const Expected<void> written = expansion.write(entry);
    if (!written) return written;
  }
  return expansion.finish();
}

}  // namespace Platform
