#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"

namespace Studio {

// The largest picture file kept in the library: it is copied through memory.
inline constexpr std::size_t largestKeptPicture = 256 * 1024 * 1024;

// A byte-for-byte copy of the picture in the library folder (made with any missing parents),
// named by a fresh UUID, a full stop and the file's own extension ("png" when it has none). The
// copy is made as a crash-safe new file: written beside its name, flushed, and given the name in
// one step that never replaces a file, so that no torn copy ever carries the name the show
// keeps; a failed copy leaves nothing behind. Nothing deletes a kept picture.
Platform::Expected<std::filesystem::path> keepPicture(const std::filesystem::path& file,
                                                      const std::filesystem::path& library,
                                                      Platform::FileSystem& files);

// What the operator is told when a picture could not be kept: its name, extension included,
// then " could not be copied into Tessary.".
std::string notCopied(const std::filesystem::path& file);

}  // namespace Studio
