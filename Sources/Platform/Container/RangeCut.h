#pragma once

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>

#include "Platform/Base/Failure.h"

namespace Platform {

// Why a range cut gave no file, and what the destination holds then.
struct RangeCutFailure {
  enum class Why {
    unreadable,  // the source cannot be read or has nothing to copy; nothing was written
    writing,     // reading the source or writing the destination failed part way
    tooLarge,    // the destination grew past the largest size allowed
    cancelled,   // the stop token asked
  };
  Why why;
  Failure failure;
  // libav's own description of a failure while writing, empty for the other reasons.
  std::string libavWords;

  bool operator==(const RangeCutFailure&) const = default;
};

using RangeCutResult = tl::expected<void, RangeCutFailure>;

// Copies the stretch from `start` to `end` seconds (counted from the file's own start, each
// taken to the nearest 1/600 s) of the media file at `from` into a new MPEG-4 file at `to`, with
// its index at the front, without re-encoding: the picture and sound streams MPEG-4 can carry.
// The copy begins at the key picture at or before `start`, its times shifted so that `start`
// plays at 0 (the lead-in is hidden by the file's edit list); each stream ends before its first
// packet presented at or after `end`. Only a regular local file is read. The copy stops as soon
// as the stop token asks (also while a read waits) and as soon as more than `maximumBytes` have
// been written. On a failure the destination may be left half-written, for the caller to
// remove. Synchronous and slow: never on the main queue or a real-time thread.
RangeCutResult cutRange(const std::filesystem::path& from, const std::filesystem::path& to,
                        double start, double end, std::uint64_t maximumBytes,
                        std::stop_token stop = {});

}  // namespace Platform
