#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Files/Url.h"
#include "StreamEngine/Recovery/RecoveryDestination.h"

namespace StreamEngine {

// The service runner's side of carrying a service on after a stop.
struct RecoveryResume {
  // Reopens the run under the service's name and restarts the recording with that part number
  // in that folder.
  std::function<Platform::Expected<void>(const std::string& name, std::int64_t part,
                                         const std::optional<Platform::Url>& folder)>
      record;
  // Streams again to the destinations; gives the ids of those it started.
  std::function<Platform::Expected<std::vector<std::string>>(
      const std::vector<RecoveryDestination>& destinations)>
      stream;
  // Puts the scene of that id back on Live; may be left empty.
  std::function<void(const std::string& scene)> retake = nullptr;
};

}  // namespace StreamEngine
