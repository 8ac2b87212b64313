#pragma once

#include <filesystem>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace Platform {

// Puts the item (a folder, as a rule) at `staging` in the place of `target` in one step, so that
// `target` always names one whole item: the old one until that step, the new one after it. When
// `target` exists the two exchange names and the old item, now under the staging name, is
// removed (a failure to remove it is passed over); otherwise `staging` takes the name. On a
// failure nothing has changed.
Expected<void> replaceItem(const std::filesystem::path& staging,
                           const std::filesystem::path& target,
                           FileSystem& files = PosixFileSystem::shared());

}  // namespace Platform
