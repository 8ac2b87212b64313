#pragma once

#include <optional>
#include <stop_token>

#include "Platform/Container/MediaSource.h"

namespace Pellora {

// How long the recording plays, in seconds: what the file says of itself, else the
// length of its picture track (an unfinished recording may tell only that). None when neither is
// known, finite and above 0, when the path is not a regular file that can be read, or when the
// token asks before the answer is found. Blocks: call it on a worker thread, never on the main
// queue.
std::optional<double> playingLength(const Platform::MediaSource& recording,
                                    std::stop_token stop = {});

}  // namespace Pellora
