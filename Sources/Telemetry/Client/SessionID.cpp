/*
 * Fills ids with random bytes and then writes the fixed bits over them; the version 7 id starts
 * from a version 4 one and keeps its variant bits.
 */
#include "Telemetry/Client/SessionID.h"

#include <algorithm>
#include <cmath>

#include "Platform/Crypto/RandomBytes.h"

namespace Telemetry {

Uuid randomUuid() {
  Uuid uuid{};
  Platform::fillRandomBytes(uuid);
  // The high half of byte 6 is the version and the top two bits of byte 8 the variant: 0xff
  // becomes 0x4f and 0xbf.
  uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0f) | 0x40);
  uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3f) | 0x80);
  return uuid;
}

Uuid uuidV7(Platform::Date now) {
  Uuid uuid = randomUuid();
  const double milliseconds = std::floor(now.unixSeconds() * 1000);
  // A clock before 1970 or past the 48 bits gives the nearest stamp that fits.
  const auto stamp = static_cast<std::uint64_t>(
      std::isfinite(milliseconds) ? std::clamp(milliseconds, 0.0, 281474976710655.0) : 0.0);
  for (int index = 0; index < 6; ++index) {
    // The highest byte goes first, with shifts from 40 down to 0, so ids order by time.
    uuid[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(stamp >> (8 * (5 - index)));
  }
  uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0f) | 0x70);
  return uuid;
}

std::string uuidText(const Uuid& uuid) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t index = 0; index < uuid.size(); ++index) {
    if (index == 4 || index == 6 || index == 8 || index == 10) text += '-';
    text += digits[uuid[index] >> 4];
    text += digits[uuid[index] & 0x0f];
  }
  return text;
}

}  // namespace Telemetry
