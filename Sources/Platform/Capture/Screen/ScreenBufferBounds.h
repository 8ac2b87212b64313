#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Platform {

// What a screen buffer from another process claims about the picture in it: the mapped memory's
// size, where the picture's bytes begin and how many there are, the distance between rows and
// the picture's size in four-byte pixels.
struct ScreenBufferClaims {
  std::size_t mapped = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::int64_t bytesPerRow = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// Where the picture begins in the mapped memory, when every row lies within both the claimed
// bytes and the mapping (rows at least as long as the picture is wide and at most 256 KiB apart,
// sides above 0 and at most 16 384 pixels); none otherwise, so a buffer smaller than it claims is
// never read past.
std::optional<std::size_t> pictureStart(const ScreenBufferClaims& claims);

}  // namespace Platform
