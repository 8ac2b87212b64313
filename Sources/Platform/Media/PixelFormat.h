#pragma once

#include <cstdint>

namespace Platform {

constexpr std::uint32_t fourCharacterCode(const char (&code)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// The pixel formats of the system, by their four-character codes.
enum class PixelFormat : std::uint32_t {
  // Bi-planar 4:2:0, video range: a luma plane and an interleaved Cb/Cr plane (NV12).
  yuv420VideoRange = fourCharacterCode("420v"),
  // The same with 10 bits a sample, in the high bits of 16-bit little-endian words (P010). Only
  // a high-dynamic-range picture on its way to its colour conversion is kept this deep; no
  // picture the engine composes has it.
  yuv420TenBitVideoRange = fourCharacterCode("x420"),
  // 8 bits each of blue, green, red and alpha in memory order, premultiplied.
  bgra = fourCharacterCode("BGRA"),
};

}  // namespace Platform
