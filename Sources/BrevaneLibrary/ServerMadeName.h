#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace BrevaneLibrary {

// The one way a name the server made (a church id, a slug, an item id, a file name) becomes a
// file or folder name on this computer: only its last path component ("a/b/" gives "b"), and
// nothing when that is empty, ".", ".." or holds a NUL byte, since such a name would point
// beside or above the folder it is meant to be in.
std::optional<std::string> serverMadeName(std::string_view text);

// A church's folder in the library folder, named by `serverMadeName` of its id; empty for an id
// that names none.
std::filesystem::path churchFolder(std::string_view churchID,
                                   const std::filesystem::path& libraryFolder);

}  // namespace BrevaneLibrary
