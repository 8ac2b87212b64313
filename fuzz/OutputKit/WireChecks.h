// What must hold for any bytes a peer sends to the RTMP reader and the AMF0 decoder. The fuzz
// targets and the bounded random-bytes tests run the same checks; each gives the broken rule's
// description, or nothing when all hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "OutputKit/Stream/AMF0.h"
#include "OutputKit/Stream/RTMPReader.h"

namespace WireChecks {

// The bytes read whole, then again cut into pieces whose sizes come from `cuts`: the same
// messages, the same `broken`, every byte counted, and a broken reader stays broken.
inline std::optional<std::string> readerCheck(std::span<const std::uint8_t> bytes,
                                              std::span<const std::uint8_t> cuts) {
  OutputKit::RTMPReader whole;
  const auto expected = whole.read(bytes);
  OutputKit::RTMPReader pieces;
  std::vector<OutputKit::RTMPMessage> messages;
  std::size_t at = 0;
  for (std::size_t n = 0; at < bytes.size(); ++n) {
    const std::size_t size =
        std::min<std::size_t>(bytes.size() - at, cuts.empty() ? 1 : cuts[n % cuts.size()] + 1);
    const bool wasBroken = pieces.broken();
    for (auto& message : pieces.read(bytes.subspan(at, size))) {
      messages.push_back(std::move(message));
    }
    if (wasBroken && !pieces.broken()) return "a broken reader mended itself";
    at += size;
  }
  if (messages != expected) return "the messages depend on how the bytes were split";
  if (pieces.broken() != whole.broken()) return "broken depends on how the bytes were split";
  if (pieces.received() != bytes.size()) return "not every byte was counted";
  if (whole.broken() && !whole.read(bytes.first(std::min<std::size_t>(bytes.size(), 64))).empty()) {
    return "a broken reader gave messages";
  }
  return std::nullopt;
}

// Decoding never fails as a whole, and what it gives encodes to bytes that decode to the same.
inline std::optional<std::string> decodeCheck(std::span<const std::uint8_t> bytes) {
  const auto values = OutputKit::AMF0::decode(bytes);
  const auto encoded = OutputKit::AMF0::encode(values);
  const auto again = OutputKit::AMF0::decode(encoded);
  if (again.size() != values.size()) return "a decoded value did not read back";
  if (OutputKit::AMF0::encode(again) != encoded) return "a decoded value changed on its way back";
  return std::nullopt;
}

}  // namespace WireChecks
