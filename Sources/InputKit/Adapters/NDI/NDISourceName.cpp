#include "InputKit/Adapters/NDI/NDISourceName.h"

#include <algorithm>
#include <cstdint>

namespace InputKit {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at the start of the bytes: 1 to 4, or 0 when the bytes
// begin with an ill-formed one; `incomplete` tells a sequence that is well formed so far but
// ends with the bytes.
std::size_t sequenceLength(std::string_view bytes, bool& incomplete) {
  incomplete = false;
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) {
      incomplete = true;
      return 0;
    }
    const std::uint8_t next = at(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

std::string ndiSourceName(std::string_view slot, std::size_t longest) {
  std::string_view bytes = slot.substr(0, std::min(slot.size(), longest));
  bytes = bytes.substr(0, bytes.find('\0'));
  const bool cut = bytes.size() == longest;
  std::string name;
  name.reserve(bytes.size());
  while (!bytes.empty()) {
    bool incomplete = false;
    const std::size_t length = sequenceLength(bytes, incomplete);
    if (length > 0) {
      name.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
      continue;
    }
    if (incomplete) {
      // A character the end of the name interrupts: dropped where the bridge cut the name,
      // replaced where the sender sent it so.
      if (!cut) name.append(replacement);
      break;
    }
    name.append(replacement);
    bytes.remove_prefix(1);
  }
  return name;
}

}  // namespace InputKit
