#pragma once

#include <filesystem>

#include "Platform/Archive/ExpandFlat.h"
#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace Platform {

// Expands the ZIP archive into the folder `folder` with the archive's sub-folders kept, in place
// of whatever had that name (missing folders above it are made). Files get mode 0755 when the
// archive was made on Unix and gave the owner the right to run them, 0644 otherwise; no other
// bit of the archive's modes is kept.
//
// Refused as unsafe, before anything is written: names that are absolute, hold a ".", ".."
// or empty component, or a backslash (the archive's reader gives a NUL in a name as a space, so
// no name is cut short at one); links, devices and every other entry that is not a
// plain file or folder; encrypted entries; two entries of one name; a file where a folder of
// the same name is needed; more entries than allowed. Too large: more bytes, counted as they
// are written, than allowed.
//
// Whole or not at all: the tree is written into a hidden temporary folder beside `folder` and
// only once it is whole does it take `folder`'s name, in one step. After any failure, `folder`
// is as it was and the temporary folder has been removed (unless the file system fails that
// removal too); once the new tree has the name, the old one is removed, and a failure to remove
// it is passed over.
Expected<void> expandTree(const std::filesystem::path& archive, const std::filesystem::path& folder,
                          const ArchiveLimits& limits = {},
                          FileSystem& files = PosixFileSystem::shared());

}  // namespace Platform
