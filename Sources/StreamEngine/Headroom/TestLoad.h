#pragma once

#include <array>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/RenderPlan.h"

namespace StreamEngine::Headroom {

// What the machine check draws: four test inputs that fill the canvas's quarters, showing eight
// full-HD '420v' test pictures, under words over the whole canvas. The pictures differ
// everywhere, so that no work is saved by pictures that repeat, and hold only video-range values.
namespace TestLoad {

inline constexpr int inputCount = 4;
inline constexpr int pictureCount = 8;
inline constexpr std::int64_t pictureWidth = 1920;
inline constexpr std::int64_t pictureHeight = 1080;

// "headroom 0" to "headroom 3", revision 0.
std::array<StreamBase::InputKey, inputCount> inputs();

// Picture i: luma (37 i + 2 row + column) mod 220 + 16; both bytes of each chroma pair
// (row + pair + 53 i) mod 128 + 64. A picture that cannot be made is left out.
std::vector<Platform::PixelBuffer::Ref> pictures();

// The four inputs in their quarters (filled), then the words "Checking this computer" fitted
// over the whole canvas.
StreamBase::RenderPlan plan(StreamBase::CanvasSize canvas);

}  // namespace TestLoad

}  // namespace StreamEngine::Headroom
