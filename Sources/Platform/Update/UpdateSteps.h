#pragma once

#include <filesystem>
#include <optional>

#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Http/HttpSession.h"
#include "Platform/Update/AppcastItem.h"
#include "Platform/Update/UpdateSettings.h"

namespace Platform {

// The updater's work on the web and the disk. Each blocks its worker thread until done and is
// never run on the main queue.

// Reads the feed (https only, redirects included, at most `Appcast::largestFeed` bytes) and
// gives the newest item above the running version, or none.
Expected<std::optional<AppcastItem>> fetchNewestUpdate(HttpSession& session,
                                                       const UpdateSettings& settings,
                                                       const Cancellation& cancellation);

// Downloads the item's archive (https only) into `folders.downloads/<version>.zip`, cut off past
// the item's length; checks that it is exactly that long and signed by `publicKey`; installs it
// with `installUpdate`; and gives the new executable. The downloaded file is gone afterwards,
// whatever happened; a file that fails a check is never expanded.
Expected<std::filesystem::path> downloadAndInstallUpdate(HttpSession& session,
                                                         const AppcastItem& item,
                                                         const UpdateSettings& settings,
                                                         const Cancellation& cancellation);

}  // namespace Platform
