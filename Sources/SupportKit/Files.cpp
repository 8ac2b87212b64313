/*
 * Lists a folder's entries by extension and age, and deletes the older ones. prune() walks the
 * order that newestFirst() builds from the times modified() reads. File system errors are taken as
 * error codes, so an entry that vanishes midway does not stop the work.
 */
#include "SupportKit/Files.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace SupportKit::Files {

namespace fs = std::filesystem;

std::string fileName(const fs::path& file) { return file.filename().string(); }

fs::file_time_type modified(const fs::path& entry) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(entry, error);
  // An entry whose time cannot be read sorts as the oldest, so prune() comes to it last.
  return error ? fs::file_time_type::min() : time;
}

std::vector<fs::path> newestFirst(const fs::path& folder, std::string_view extension) {
  const std::string wanted = "." + std::string(extension);
  // Each time is read once, before sorting, so a file touched meanwhile cannot make the
  // comparisons contradict each other.
  std::vector<std::pair<fs::path, fs::file_time_type>> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() == wanted) entries.emplace_back(path, modified(path));
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<fs::path> paths;
  paths.reserve(entries.size());
  for (auto& [path, time] : entries) paths.push_back(std::move(path));
  return paths;
}

void prune(const fs::path& folder, std::string_view extension, std::size_t keep,
           const Group& group) {
  std::unordered_set<std::string> kept;
  for (const fs::path& entry : newestFirst(folder, extension)) {
    std::string text = group(entry);
    // With keep 1 and a2, b1, a1 from newest to oldest, grouped by letter, a2 takes the only
    // place, b1 is deleted and a1 stays with its group.
    if (kept.contains(text)) continue;
    if (kept.size() < keep) {
      kept.insert(std::move(text));
      continue;
    }
    std::error_code ignored;
    fs::remove(entry, ignored);
  }
}

}  // namespace SupportKit::Files
