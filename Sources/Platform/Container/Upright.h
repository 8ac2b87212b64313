#pragma once

#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// How a picture is turned to stand upright: mirrored left to right first when `mirrored`, then
// turned clockwise by `quarterTurns` quarters (0 to 3).
struct Turn {
  int quarterTurns = 0;
  bool mirrored = false;

  bool isNone() const { return quarterTurns == 0 && !mirrored; }
  // Whether the turned picture has its width and height swapped.
  bool swapsSides() const { return quarterTurns % 2 == 1; }
  bool operator==(const Turn&) const = default;
};

// The turn a display matrix (the nine numbers of a video stream's side data) asks for, to the
// nearest quarter.
Turn turnOf(const std::int32_t* displayMatrix);

// Writes the '420v' or 'x420' picture turned into `into`, a buffer of its format and the turned
// size.
void turnInto(const PixelBuffer& from, PixelBuffer& into, Turn turn);

}  // namespace Platform
