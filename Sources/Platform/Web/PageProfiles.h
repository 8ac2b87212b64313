#pragma once

#include <filesystem>

#include "Platform/Base/Failure.h"

namespace Platform {

// The profile folders of the page browsers. Each is made fresh (0700) in a parent folder, named
// "tessary-page-<our process id>-XXXXXX", so that one left behind by a Tessary that has gone (it
// crashed, or quit while a browser was still being ended) can be told from one still in use.
Expected<std::filesystem::path> makePageProfile(const std::filesystem::path& parent);

// Removes from the parent folder the page profiles left by a Tessary that no longer runs: only
// real folders (no links) of this user, named as above, whose process is gone. Another running
// Tessary's profiles, other users' folders and anything not named as ours are left alone.
void removeLeftoverPageProfiles(const std::filesystem::path& parent);

}  // namespace Platform
