#pragma once

#include <optional>

#include "RenderKit/Drawing/DrawBackend.h"

namespace RenderKitTesting {

// A slow drawing backend written to be plainly right rather than fast, for the tests to hold
// the real backend against: the picture is made in premultiplied R'G'B'A in double precision,
// one pixel at a time, each quad sampled bilinearly at the pixel's centre and laid over, and
// only the finished picture is written in the destination's format (its chroma the mean of
// each 2 × 2 block). A 'BGRA' source is keyed pixel by pixel before it is sampled; a '420v'
// source is a colour at every place (luma and half-size chroma each sampled there), keyed as
// sampled.
class ReferenceBackend final : public RenderKit::DrawBackend {
 public:
  std::optional<double> draw(const RenderKit::DrawList& list, StreamBase::CanvasSize canvas,
                             Platform::PixelBuffer& into, RenderKit::DrawPriority priority,
                             RenderKit::DrawScratch&) override;
};

}  // namespace RenderKitTesting
