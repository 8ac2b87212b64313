#pragma once

#include <optional>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/DrawList.h"
#include "RenderKit/Drawing/DrawPriority.h"
#include "StreamBase/CanvasSize.h"

namespace RenderKit {

struct DrawScratch;

// Turns draw lists into pictures.
class DrawBackend {
 public:
  virtual ~DrawBackend() = default;

  // Draws the list into the whole of `into` and returns once the picture is complete there.
  // `canvas` is the space of every rect and clip of the list; a destination of another size
  // receives the picture scaled by its width ÷ the canvas width across and its height ÷ the
  // canvas height down. The result is the processor time the drawing took, in seconds, or none
  // when it could not be drawn (the buffer's content is then undefined and must not be shown).
  // `scratch` is the caller's working memory for the drawing. Several calls, of either
  // priority, may run at the same time from different threads, each with a scratch of its own.
  virtual std::optional<double> draw(const DrawList& list, StreamBase::CanvasSize canvas,
                                     Platform::PixelBuffer& into, DrawPriority priority,
                                     DrawScratch& scratch) = 0;
};

}  // namespace RenderKit
