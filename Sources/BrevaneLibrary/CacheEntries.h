#pragma once

#include <filesystem>
#include <string_view>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"

namespace BrevaneLibrary {

// Writes into the library's cache that heal it: a file where one of the cache's folders belongs,
// or a folder where one of its files belongs (as an older layout or an interrupted run may leave
// behind), is removed and the write made again, instead of every later write failing.

// Makes the folder and any missing parents; a file or link standing in the folder's own place
// is removed first. Entries above the folder are never removed.
Platform::Expected<void> makeCacheFolder(const std::filesystem::path& folder,
                                         Platform::FileSystem& files);

// Replaces the file whole and crash-safely (see `DurableWrite`), making its folder as
// `makeCacheFolder` does; a folder in the file's place, or in the place of its temporary file,
// is removed with what it holds.
Platform::Expected<void> writeCacheFile(std::string_view data, const std::filesystem::path& file,
                                        Platform::FileSystem& files);

}  // namespace BrevaneLibrary
