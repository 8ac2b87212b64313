#pragma once

#include <optional>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "StreamBase/CanvasSize.h"

namespace RenderKit {

// The drawing backend: draws lists on the calling thread's processor, into '420v' pictures (the
// program) and 'BGRA' pictures (previews and thumbnails), working in the destination's own
// colour representation so that no picture is converted as a whole. It holds no shared
// mutable state: every draw works in the scratch its caller owns, so draws of either priority
// run side by side without waiting for each other, and a caller that keeps drawing pictures of
// one size with one scratch allocates nothing after its first draw.
class CpuBackend final : public DrawBackend {
 public:
  // Whether what opaque pictures hide is left undrawn (the picture is the same either way;
  // drawing it all is there to show exactly that).
  enum class Hidden { skipped, drawn };

  explicit CpuBackend(Hidden hidden = Hidden::skipped) : hidden_(hidden) {}

  // The result is the thread's processor time spent on the drawing.
  std::optional<double> draw(const DrawList& list, StreamBase::CanvasSize canvas,
                             Platform::PixelBuffer& into, DrawPriority priority,
                             DrawScratch& scratch) override;

 private:
  Hidden hidden_;
};

}  // namespace RenderKit
