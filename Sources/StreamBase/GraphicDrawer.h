#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/FrameTime.h"
#include "StreamBase/Graphic.h"
#include "StreamBase/GraphicLook.h"

namespace StreamBase {

// Turns graphics into pixels. Called from several threads at once — `look` from the
// compositor's frame thread, `prepare` and `draw` from its graphics queue, `draw` also from
// thumbnail work — so an implementation guards its own caches.
class GraphicDrawer {
 public:
  virtual ~GraphicDrawer() = default;

  // Which rendering shows at that frame; asked twice a frame, at the frame's time and one
  // second later. Must be quick, must not block, and may depend only on the graphic and the
  // time (the program's drawer answers `GraphicLook::of`).
  virtual GraphicLook look(const Graphic& graphic, const FrameTime& time) = 0;

  // Readies what drawing these graphics needs (decoding their pictures at the size the canvas
  // needs), so that later draws are quick. May block on file reading; repeats are allowed; a
  // graphic that cannot be prepared is passed over.
  virtual void prepare(const std::vector<Graphic>& graphics, CanvasSize canvas) = 0;

  // One rendering of the graphic in a new buffer of exactly width × height pixels, premultiplied
  // alpha, transparent where nothing is drawn; `canvas` is the program picture's size, which
  // decides the resolution at which pictures are decoded. Works also for a graphic that was
  // never prepared. Null when the graphic cannot be drawn: a width or height below 1, a
  // designed width or height not above 0, or a missing or unreadable picture.
  virtual Platform::PixelBuffer::Ref draw(const Graphic& graphic, std::int64_t variant,
                                          std::int64_t width, std::int64_t height,
                                          CanvasSize canvas) = 0;
};

}  // namespace StreamBase
