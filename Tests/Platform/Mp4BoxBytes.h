#pragma once

// MPEG-4 boxes written byte by byte, for tests of the readers of recording files.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace PlatformTests {

using Bytes = std::vector<std::uint8_t>;

inline void appendNumber(Bytes& bytes, std::uint64_t value, int size) {
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

inline Bytes be32(std::uint32_t value) {
  Bytes bytes;
  appendNumber(bytes, value, 4);
  return bytes;
}

inline Bytes be64(std::uint64_t value) {
  Bytes bytes;
  appendNumber(bytes, value, 8);
  return bytes;
}

inline Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes bytes;
  for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

inline Bytes typeBytes(std::string_view type) { return Bytes(type.begin(), type.end()); }

// A box with a 32-bit size.
inline Bytes box(std::string_view type, const Bytes& body = {}) {
  return joined({be32(static_cast<std::uint32_t>(8 + body.size())), typeBytes(type), body});
}

// A box whose 32-bit size is 1 and whose size follows in 64 bits.
inline Bytes largeBox(std::string_view type, const Bytes& body = {}) {
  return joined({be32(1), typeBytes(type), be64(16 + body.size()), body});
}

// A box header with any size field, followed by the body as given.
inline Bytes boxClaiming(std::uint32_t size, std::string_view type, const Bytes& body = {}) {
  return joined({be32(size), typeBytes(type), body});
}

inline Bytes fullBox(std::string_view type, std::uint8_t version, std::uint32_t flags,
                     const Bytes& body) {
  return box(type, joined({be32((std::uint32_t{version} << 24) | flags), body}));
}

// A movie box with one track of the handler ("vide", "soun") with the media timescale and
// duration, and the track's default sample duration for fragments.
inline Bytes movie(std::string_view handler, std::uint32_t timescale, std::uint32_t duration,
                   std::uint32_t defaultDuration, std::uint32_t trackId = 1) {
  const Bytes tkhd = fullBox("tkhd", 0, 3, joined({be32(0), be32(0), be32(trackId), Bytes(68)}));
  const Bytes mdhd =
      fullBox("mdhd", 0, 0, joined({be32(0), be32(0), be32(timescale), be32(duration), be32(0)}));
  const Bytes hdlr = fullBox("hdlr", 0, 0, joined({be32(0), typeBytes(handler), Bytes(13)}));
  const Bytes trex = fullBox(
      "trex", 0, 0, joined({be32(trackId), be32(1), be32(defaultDuration), be32(0), be32(0)}));
  return box("moov", joined({box("trak", joined({tkhd, box("mdia", joined({mdhd, hdlr}))})),
                             box("mvex", trex)}));
}

// A movie fragment header for one track with `count` samples of the given durations (each its
// own when `durations` has them, the track's default otherwise).
inline Bytes fragment(std::uint32_t count, const std::vector<std::uint32_t>& durations = {},
                      std::uint32_t trackId = 1) {
  const Bytes tfhd = fullBox("tfhd", 0, 0x020000, be32(trackId));
  Bytes entries;
  for (const std::uint32_t duration : durations) {
    entries = joined({entries, be32(duration), be32(100)});
  }
  const std::uint32_t flags = durations.empty() ? 0x001 : 0x301;
  const Bytes trun = fullBox("trun", 0, flags, joined({be32(count), be32(0), entries}));
  return box("moof", joined({fullBox("mfhd", 0, 0, be32(1)), box("traf", joined({tfhd, trun}))}));
}

}  // namespace PlatformTests
