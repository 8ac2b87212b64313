#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Platform/Time/Date.h"

namespace Telemetry {

// A UUID as its 16 bytes.
using Uuid = std::array<std::uint8_t, 16>;

// A random (version 4) UUID from the system's secure random source.
Uuid randomUuid();

// A version 7 UUID: the first 48 bits the time in whole milliseconds since 1970, then the
// version and variant bits, the rest random.
Uuid uuidV7(Platform::Date now);

// The standard text form in lower case: "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b".
std::string uuidText(const Uuid& uuid);

}  // namespace Telemetry
