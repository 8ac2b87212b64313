#include "Platform/Archive/ExpandTree.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Archive/ArchiveError.h"
#include "Platform/Archive/ZipReading.h"
#include "Platform/Files/ReplaceItem.h"
#include "Platform/Random/Uuid.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

// The components of an entry's name, or none for a name that could lead anywhere but to one
// place inside the folder, or be read two ways.
std::optional<std::vector<std::string_view>> componentsOf(std::string_view name) {
  if (name.empty() || name.front() == '/') return std::nullopt;
  if (name.find('\\') != std::string_view::npos) return std::nullopt;
  if (name.ends_with('/')) name.remove_suffix(1);
  std::vector<std::string_view> components;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find('/', start);
    const std::string_view component = name.substr(start, end - start);
    if (component.empty() || component == "." || component == "..") return std::nullopt;
    components.push_back(component);
    if (end == std::string_view::npos) return components;
    start = end + 1;
  }
}

struct Entry {
  zip_uint64_t index = 0;
  fs::path path;  // inside the folder
  bool isFolder = false;
  mode_t mode = 0644;
};

// The entries to write, each found safe and its place in the tree free, before any is written.
class TreePlan {
 public:
  Expected<void> add(zip_uint64_t index, const ZipEntryFacts& facts) {
    const auto components = componentsOf(facts.name);
    if (!components || !isPlainEntry(facts)) return refusedArchive(ArchiveError::unsafe);
    const bool isFolder = facts.name.ends_with('/');
    if ((facts.type == S_IFDIR && !isFolder) || (facts.type == S_IFREG && isFolder)) {
      return refusedArchive(ArchiveError::unsafe);
    }
    std::string path;
    for (std::size_t at = 0; at + 1 < components->size(); ++at) {
      path.append((*components)[at]);
      const auto [claim, isNew] = claims_.try_emplace(path, Claim{.isFolder = true});
      if (!claim->second.isFolder) return refusedArchive(ArchiveError::unsafe);
      path.push_back('/');
    }
    path.append(components->back());
    const auto [claim, isNew] =
        claims_.try_emplace(path, Claim{.isFolder = isFolder, .named = true});
    if (!isNew) {
      // Only a folder known so far as the parent of others may still get an entry of its own.
      if (claim->second.named || !isFolder) return refusedArchive(ArchiveError::unsafe);
      claim->second.named = true;
    }
    const bool runnable = facts.madeOnUnix && (facts.permissions & S_IXUSR) != 0;
    entries_.push_back({index, path, isFolder, static_cast<mode_t>(runnable ? 0755 : 0644)});
    return {};
  }

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  struct Claim {
    bool isFolder = false;
    bool named = false;  // by an entry of its own, not only as the parent of others
  };
  std::map<std::string, Claim> claims_;
  std::vector<Entry> entries_;
};

Expected<TreePlan> planOf(zip_t* archive, const ArchiveLimits& limits) {
  const Expected<zip_uint64_t> count = zipEntryCount(archive, limits);
  if (!count) return failed(count.error());
  TreePlan plan;
  for (zip_uint64_t index = 0; index < *count; ++index) {
    const Expected<ZipEntryFacts> facts = zipEntryFacts(archive, index);
    if (!facts) return failed(facts.error());
    const Expected<void> added = plan.add(index, *facts);
    if (!added) return failed(added.error());
  }
  return plan;
}

// The tree being written in its hidden folder, which goes unless it took its name.
class Staging {
 public:
  Staging(zip_t* archive, const fs::path& folder, const ArchiveLimits& limits, FileSystem& files)
      : files_(files),
        copier_(archive, limits, files),
        root_(folder.parent_path() / (".expanding-" + newUuidText())) {}
  ~Staging() {
    if (!placed_) (void)files_.removeTree(root_);
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  Expected<void> begin() { return files_.createFolders(root_); }

  Expected<void> write(const Entry& entry) {
    const fs::path path = root_ / entry.path;
    if (entry.isFolder) return files_.createFolders(path);
    const Expected<void> parent = files_.createFolders(path.parent_path());
    if (!parent) return parent;
    const Expected<int> target =
        files_.open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, entry.mode);
    if (!target) return failed(target.error());
    Expected<void> copied = copier_.copy(entry.index, *target);
    // The tree may be a program that is started from it after a crash: its files must be
    // whole on the disk before the tree takes its name.
    if (copied) copied = files_.flush(*target);
    const Expected<void> closed = files_.close(*target);
    if (copied && !closed) copied = failed(closed.error());
    return copied;
  }

  Expected<void> place(const fs::path& folder) {
    const Expected<void> replaced = replaceItem(root_, folder, files_);
    placed_ = replaced.has_value();
    return replaced;
  }

 private:
  FileSystem& files_;
  ZipEntryCopier copier_;
  const fs::path root_;
  bool placed_ = false;
};

}  // namespace

Expected<void> expandTree(const fs::path& archivePath, const fs::path& folder,
                          const ArchiveLimits& limits, FileSystem& files) {
  const fs::path target = folder.has_filename() ? folder : folder.parent_path();
  const Expected<ZipArchive> archive = openZipArchive(archivePath);
  if (!archive) return failed(archive.error());
  const Expected<TreePlan> plan = planOf(archive->get(), limits);
  if (!plan) return failed(plan.error());
  Staging staging(archive->get(), target, limits, files);
  const Expected<void> begun = staging.begin();
  if (!begun) return begun;
  for (const Entry& entry : plan->entries()) {
    const Expected<void> written = staging.write(entry);
    if (!written) return written;
  }
  return staging.place(target);
}

}  // namespace Platform
