#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stop_token>

#include "BrevaneWeb/WebFailure.h"
#include "Pellora/TrimRange.h"

namespace Pellora::Trimmer {

// The file a cut made: its size and how long it plays, at most `TrimRange::maximumSeconds`.
struct Cut {
  std::uint64_t byteSize = 0;
  double duration = 0;

  bool operator==(const Cut&) const = default;
};

// What the cut takes from outside, replaceable by tests: the largest file it may make, and how
// the finished file's length is read.
struct Seams {
  std::uint64_t maximumBytes = TrimRange::maximumBytes;
  std::function<Platform::Expected<double>(const std::filesystem::path&)> loadSeconds;
};

// Copies the range of the recording at `source` into a new MPEG-4 file at `destination`,
// without re-encoding. Fails with a problem for the user (a cut that failed part way, or grew
// past the upload limit, is deleted), with a cancellation when the token asks (the destination
// is left for the pending store to clear), or with the failure of reading the finished file's
// size or length. Blocks: call it on a worker thread, never on the main queue.
BrevaneWeb::WebResult<Cut> copy(const std::filesystem::path& source, const TrimRange& range,
                                const std::filesystem::path& destination, std::stop_token stop = {},
                                const Seams& seams = {});

}  // namespace Pellora::Trimmer
