#pragma once

#include <cmath>
#include <cstdint>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/VideoFrame.h"

namespace FrameStoreTesting {

// A host time in nanoseconds, as the inputs stamp their frames.
inline Platform::MediaTime at(double seconds) {
  return Platform::MediaTime::make(std::llround(seconds * 1e9),
                                   Platform::MediaTime::nanosecondTimescale);
}

// A small BT.709 picture whose first luma byte carries a mark, so that copies can be told apart
// by content.
inline StreamBase::VideoFrame frame(double seconds, std::uint8_t mark,
                                    Platform::ColourTags tags = Platform::ColourTags::bt709()) {
  auto pixels = Platform::PixelBuffer::make(16, 8, Platform::PixelFormat::yuv420VideoRange);
  pixels->plane(0).data[0] = mark;
  pixels->setColourTags(tags);
  return {pixels, at(seconds)};
}

// The mark of a picture, −1 for none.
inline int markOf(const Platform::PixelBuffer::Ref& pixels) {
  return pixels ? pixels->plane(0).data[0] : -1;
}

}  // namespace FrameStoreTesting
