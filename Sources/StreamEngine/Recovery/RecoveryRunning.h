#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "StreamEngine/Recovery/RecoveryDestination.h"

namespace StreamEngine {

// The running service as the crash journal keeps it, so that it can be carried on after a stop.
struct RecoveryRunning {
  std::string run;
  std::string name;
  // The scene on Live.
  std::optional<std::string> scene = std::nullopt;
  // The recording part being written; absent when not recording.
  std::optional<std::int64_t> part = std::nullopt;
  // The folder of the recording parts, only while recording.
  std::optional<Platform::Url> folder = std::nullopt;
  // Where the stream is starting, running or reconnecting.
  std::vector<RecoveryDestination> destinations = {};
  // The program picture's height.
  std::optional<std::int64_t> canvas = std::nullopt;
  // Each destination's picture-height ceiling, by destination id.
  std::map<std::string, std::int64_t> ceilings = {};
  // The Holding slide is on Live.
  bool held = false;
  // The scene in Next.
  std::optional<std::string> next = std::nullopt;

  bool operator==(const RecoveryRunning&) const = default;
};

}  // namespace StreamEngine
