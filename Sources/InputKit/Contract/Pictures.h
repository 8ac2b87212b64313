#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/Image.h"
#include "Platform/Files/Url.h"
#include "Platform/Media/ColourTags.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/PixelSize.h"

namespace InputKit {

class PicturePool;

// What the inputs share to hand the engine pictures: pooled buffers tagged BT.709, picture files
// read at a bounded size, drawn pictures and the fitting of a picture into the canvas. Keeps no
// state; any thread.
struct Pictures {
  // The colour of every buffer an input makes.
  static constexpr Platform::ColourTags tags = Platform::ColourTags::bt709();

  // No input pools pictures with a longer side: a picture beyond it is unusable.
  static constexpr std::int64_t largestSide = 8192;

  // Buffers of that size and format, at most `minimum` of them in use at once (the frame store
  // keeps at most two pictures of an input, so a small number keeps a steady producer going).
  // None for a side below 1 or above `largestSide`, or a minimum below 1.
  static std::unique_ptr<Platform::PixelBufferPool> pool(std::int64_t width, std::int64_t height,
                                                         Platform::PixelFormat format, int minimum);

  // A buffer of the pool with `tags` set; none when the pool has none to give.
  static Platform::PixelBuffer::Ref buffer(const Platform::PixelBufferPool& pool);

  // The picture of the file at the address, its longer side at most `longest` pixels and never
  // enlarged, upright as the file says it was taken; none for anything but a readable picture
  // file, and for a file whose header declares an outsize picture. Reads the file: not on the
  // main queue.
  static Platform::Image::Ref image(const Platform::Url& url, int longest);

  // A fresh 'BGRA' buffer of that size, tagged, fully transparent, into which `draw` has drawn
  // (premultiplied sRGB): from `from` when given, else a buffer of its own. None for a side below
  // 1 or when no buffer can be had.
  static Platform::PixelBuffer::Ref drawn(int width, int height, PicturePool* from,
                                          const std::function<void(Platform::DrawContext&)>& draw);
  // The picture drawn over the whole of a buffer of its own size.
  static Platform::PixelBuffer::Ref drawn(const Platform::Image& image);

  struct Fitted {
    std::int64_t width;
    std::int64_t height;
    bool operator==(const Fitted&) const = default;
  };
  // The largest size of the same proportions inside the canvas (larger pictures shrink, smaller
  // ones grow), each side rounded to the nearest pixel, halves away from zero, and at least 1.
  // A size without two finite sides above 0 has no proportions and fills the canvas.
  static Fitted fit(const StreamBase::PixelSize& size, const StreamBase::CanvasSize& canvas);
};

}  // namespace InputKit
