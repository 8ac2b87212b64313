#pragma once

#include <filesystem>
#include <stop_token>

#include "Platform/Base/Failure.h"

namespace Platform {

// Copies the picture and sound streams of one media file into a new MPEG-4 file without
// re-encoding them, so that a fragmented or cut-off recording becomes an ordinary indexed file.
// Only a regular local file is read. The copy stops, failing with
// `std::errc::operation_canceled`, as soon as the stop token asks, also while a read waits. The
// destination is created or replaced; on a failure it may be left half-written, for the caller
// to remove. Synchronous and slow: never on the main queue or a real-time thread.
Expected<void> remux(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::stop_token stop = {});

}  // namespace Platform
