#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace SupportKit::Files {

// The group of a file for `prune`: by default its name, so that every file is a group of its own.
using Group = std::function<std::string(const std::filesystem::path&)>;

std::string fileName(const std::filesystem::path& file);

// The folder's entries whose extension is exactly `extension` (given without its dot; case
// counts), the most recently modified first; entries of equal age keep the listing's order.
// A folder that cannot be listed has no entries.
std::vector<std::filesystem::path> newestFirst(const std::filesystem::path& folder,
                                               std::string_view extension);

// Deletes every entry with that extension that does not belong to one of the `keep` groups
// whose newest entries are the newest. Failures to list or to delete are passed over.
void prune(const std::filesystem::path& folder, std::string_view extension, std::size_t keep,
           const Group& group = fileName);

// An entry's content modification time; the earliest time there is when it cannot be read.
std::filesystem::file_time_type modified(const std::filesystem::path& entry);

}  // namespace SupportKit::Files
