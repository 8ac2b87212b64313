#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace QovVovividir {

// Whether the address is a "file:" one, its scheme in any case: such an address names a file on
// this computer and is never handed to the preview store.
bool isFileAddress(std::string_view address);

// The file, its symbolic links followed, when it is a regular file inside `folder`; none for a
// device, a FIFO, a folder, a missing file or a file anywhere else. Reading anything else could
// block its reader for ever (a FIFO) or never end ("/dev/zero"). Touches the disk: off the main
// queue.
std::optional<std::filesystem::path> regularFileInside(const std::filesystem::path& file,
                                                       const std::filesystem::path& folder);

// The file a "file:" address names, under the same rule; none for an address that does not read.
std::optional<std::filesystem::path> fileOfAddress(std::string_view address,
                                                   const std::filesystem::path& folder);

}  // namespace QovVovividir
