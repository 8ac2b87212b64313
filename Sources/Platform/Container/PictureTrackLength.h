#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Container/ByteSource.h"

namespace Platform {

// The largest movie box or movie fragment header the length reader takes into memory.
inline constexpr std::uint64_t largestHeaderBytes = 64ull << 20;

// The length in seconds of the first picture track of an MPEG-4 file, fragmented or not: the
// duration its media header gives plus the sample durations of every whole movie fragment
// (one whose media data follows it whole). Only the movie box and the fragment headers are
// read; media data is skipped. Nothing when there is no whole movie box or no picture track,
// when a header the length depends on cannot be read, or when a movie box or a fragment header
// is larger than `largestHeaderBytes`.
std::optional<double> pictureTrackSeconds(ByteSource& source);

}  // namespace Platform
