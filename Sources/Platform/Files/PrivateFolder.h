#pragma once

#include <filesystem>
#include <string>

#include "Platform/Base/Failure.h"

namespace Platform {

// Makes the folder for this user alone (0700) when it is missing, and the folders above it as
// usual; a folder already there is left as it is. A failure carries `sentence`, which names the
// folder for the person reading it.
Expected<void> makePrivateFolder(const std::filesystem::path& folder, const std::string& sentence);

}  // namespace Platform
