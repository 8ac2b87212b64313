#pragma once

#include <optional>

#include "Platform/Base/Failure.h"
#include "Platform/Container/MediaSource.h"

namespace Platform {

// What a media file says about itself without being decoded.
struct ContainerFacts {
  std::optional<double> seconds;  // its length, none when the file does not tell it
  int soundStreams = 0;           // how many of its streams carry sound
  int videoStreams = 0;           // how many carry moving pictures (not a cover picture)

  bool operator==(const ContainerFacts&) const = default;
};

// Reads the length and the streams of the media file. Only a regular local file is
// opened (no pipe, device or network address), and only as much of it as finding its streams
// takes. Synchronous and possibly slow: never on the main queue or a real-time thread.
Expected<ContainerFacts> probeContainer(const MediaSource& source);

}  // namespace Platform
