#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Platform/Container/ByteSource.h"

namespace Platform {

// The four-character type of an MPEG-4 box, as a big-endian number.
using BoxType = std::uint32_t;

constexpr BoxType boxType(const char (&name)[5]) {
  return (static_cast<BoxType>(static_cast<unsigned char>(name[0])) << 24) |
         (static_cast<BoxType>(static_cast<unsigned char>(name[1])) << 16) |
         (static_cast<BoxType>(static_cast<unsigned char>(name[2])) << 8) |
         static_cast<BoxType>(static_cast<unsigned char>(name[3]));
}

// One top-level box: where it starts, its whole size with its header, and its header's size.
struct Box {
  BoxType type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t headerSize = 0;
};

// Walks the top-level boxes of an MPEG-4 file, reading at most 16 bytes of each, and calls
// `visit` for every whole one in order. The walk ends at the first box that is cut off (it would
// end after the source), at a size below the header's own (2 to 7, or a 64-bit size below 16),
// at a header that cannot be read whole, or when `visit` answers false. A size of 0 reaches to
// the end of the source. Gives the offset where the walk ended: the end of the last whole box.
std::uint64_t walkBoxes(ByteSource& source, const std::function<bool(const Box&)>& visit);

// What a file cut off while it was written still holds.
struct WholeBoxes {
  // Where the file's last whole movie fragment ends (or its last whole box, when it has no
  // fragments). A fragment header ("moof") whose media data ("mdat") did not reach the file
  // whole is not counted: readers would take its samples for media that is not there.
  std::uint64_t length = 0;
  // Whether a whole movie box ("moov") is among those boxes.
  bool hasMovie = false;

  bool operator==(const WholeBoxes&) const = default;
};

WholeBoxes wholeBoxes(ByteSource& source);

}  // namespace Platform
