#pragma once

#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// Whether the buffer was taken from a `PixelBufferPool`: its last release hands it back to its
// pool and frees nothing, so any thread may let go of it last.
bool isPooled(const PixelBuffer::Ref& buffer);

}  // namespace Platform
