#pragma once

#include <memory>

#include "Platform/Base/Failure.h"
#include "Platform/Media/PixelBuffer.h"

struct AVFrame;

namespace Platform {

struct FreeFrame {
  void operator()(AVFrame* frame) const;
};
using FramePointer = std::unique_ptr<AVFrame, FreeFrame>;

// A libav frame over the planes of a '420v' picture, without a copy: the frame's buffer holds
// a reference to the picture, so the picture lives as long as any encoder keeps the frame.
Expected<FramePointer> sharedPlanes(const PixelBuffer::Ref& picture);

}  // namespace Platform
