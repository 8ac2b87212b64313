#pragma once

#include <cstdint>

#include "Platform/Media/PixelBuffer.h"

namespace RenderKit {

// Single pictures as the compositor makes them: every picture it makes or copies is BT.709.
namespace PixelBuffers {

// Marks the picture as BT.709: primaries, transfer function and matrix. Copies of the picture
// carry the tags on.
void tag(Platform::PixelBuffer& buffer);

// A new BT.709-tagged picture; none when the size is not at least 1 × 1 or memory runs out.
Platform::PixelBuffer::Ref make(std::int64_t width, std::int64_t height,
                                Platform::PixelFormat format);

// The bytes the picture's planes occupy, row padding included.
std::int64_t dataSize(const Platform::PixelBuffer& buffer);

}  // namespace PixelBuffers

}  // namespace RenderKit
