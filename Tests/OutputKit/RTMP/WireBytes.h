// Byte strings written the way the wire tables show them, for the RTMP and AMF0 tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "OutputKit/Stream/RTMPBytes.h"

namespace WireBytes {

inline OutputKit::Bytes bytes(std::initializer_list<std::uint8_t> values) { return values; }

inline OutputKit::Bytes text(std::string_view characters) {
  return OutputKit::Bytes(characters.begin(), characters.end());
}

// The parts joined in order.
inline OutputKit::Bytes join(std::initializer_list<OutputKit::Bytes> parts) {
  OutputKit::Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// An AMF0 string value's bytes (short form).
inline OutputKit::Bytes amfString(std::string_view characters) {
  return join({bytes({0x02, static_cast<std::uint8_t>(characters.size() >> 8),
                      static_cast<std::uint8_t>(characters.size())}),
               text(characters)});
}

}  // namespace WireBytes
