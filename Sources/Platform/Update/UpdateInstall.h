#pragma once

#include <filesystem>
#include <string>

#include "Platform/Base/Failure.h"

namespace Platform {

// Where updates live for this user.
struct UpdateFolders {
  std::filesystem::path downloads;  // $XDG_CACHE_HOME/Tessary/Updates (~/.cache/… without it)
  std::filesystem::path versions;  // $XDG_DATA_HOME/Tessary/Versions (~/.local/share/… without it)
  static UpdateFolders ofThisUser();
};

// Expands a verified update archive (a ZIP of the application folder) into
// `versions/<version>/`, whole or not at all (a failure leaves no folder of that version and the
// running version untouched), and gives the path of the new executable inside it
// (`versions/<version>/<executableName>`, which must be a regular file the owner may run).
//
// The version must be dotted whole numbers ("1.4.2") and the executable's name a path inside
// the folder; anything else is refused before any path is made of it. `versions` is made, for
// this user alone (0700), when it is missing. The archive is expanded with `expandTree`'s limits
// and refusals into a hidden folder beside the others, and only once it holds the executable
// does it take the version's name, in place of a folder of that version installed before.
Expected<std::filesystem::path> installUpdate(const std::filesystem::path& archive,
                                              const std::string& version,
                                              const std::filesystem::path& versions,
                                              const std::string& executableName);

}  // namespace Platform
