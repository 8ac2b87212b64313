#pragma once

#include <cstdint>
#include <string>

#include "Platform/Time/Date.h"

namespace Pellora {

// The clip service's reservation of one upload: where its parts go and how they are cut.
struct Reservation {
  std::string sermonVideoID;
  std::string sermonID;
  std::string sessionID;        // the upload session the signed part addresses belong to
  std::int64_t partSize = 0;    // bytes per part; the last may be shorter
  std::int64_t totalParts = 0;  // as the service sent it
  Platform::Date reservedAt;    // when the answer was received

  bool operator==(const Reservation&) const = default;
};

}  // namespace Pellora
