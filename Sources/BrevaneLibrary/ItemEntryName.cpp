/*
 * Escapes a key byte by byte into a file name, and falls back to a cut start plus a hash when that
 * text is empty or too long.
 */
#include "BrevaneLibrary/ItemEntryName.h"

#include <algorithm>

#include "Platform/Crypto/Sha256.h"

namespace BrevaneLibrary {

namespace {

bool standsForItself(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '_';
}

}  // namespace

std::string itemEntryName(std::string_view key) {
  static constexpr char hexDigits[] = "0123456789abcdef";
  std::string name;
  name.reserve(key.size());
  for (const char each : key) {
    const auto byte = static_cast<unsigned char>(each);
    if (standsForItself(byte)) {
      name += each;
    } else {
      name += '%';
      name += hexDigits[byte >> 4];
      name += hexDigits[byte & 0xf];
    }
  }
  if (!name.empty() && name.size() <= longestItemEntryName) return name;

  // The whole key is hashed, so long keys with the same start still get different names.
  const std::string digest = Platform::sha256Hex(key);
  // With a digest of 64 digits, at most 160 - 64 - 1 = 95 bytes of the start are kept.
  std::size_t kept = std::min(name.size(), longestItemEntryName - digest.size() - 1);
  // The start shown is cut before an escape it would split.
  if (kept >= 1 && name[kept - 1] == '%') {
    kept -= 1;
  } else if (kept >= 2 && name[kept - 2] == '%') {
    kept -= 2;
  }
  return name.substr(0, kept) + '~' + digest;
}

}  // namespace BrevaneLibrary
