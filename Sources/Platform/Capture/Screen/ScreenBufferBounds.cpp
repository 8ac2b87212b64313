/*
 * Checks a buffer's claimed picture layout against its mapping and gives the picture's offset only
 * when all of it fits.
 */
#include "Platform/Capture/Screen/ScreenBufferBounds.h"

namespace Platform {

namespace {

// Larger than any screen, and small enough that no product below overflows.
constexpr std::int64_t widestSide = 16'384;

}  // namespace

std::optional<std::size_t> pictureStart(const ScreenBufferClaims& claims) {
  if (claims.width <= 0 || claims.height <= 0 || claims.width > widestSide ||
      claims.height > widestSide) {
    return std::nullopt;
  }
  const std::uint64_t row = static_cast<std::uint64_t>(claims.width) * 4;
  if (claims.bytesPerRow < 0 || static_cast<std::uint64_t>(claims.bytesPerRow) < row ||
      claims.bytesPerRow > widestSide * 16) {
    return std::nullopt;
  }
  // The last row needs only its pixels, not a full stride: 100 x 2 pixels at 512 bytes per row
  // need 512 + 400 = 912 bytes.
  const std::uint64_t needed = static_cast<std::uint64_t>(claims.bytesPerRow) *
                                   static_cast<std::uint64_t>(claims.height - 1) +
                               row;
  // The offset is compared first, because the unsigned subtraction after it would wrap for an
  // offset beyond the mapping.
  if (claims.size < needed || claims.offset > claims.mapped ||
      claims.mapped - claims.offset < needed) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(claims.offset);
}

}  // namespace Platform
