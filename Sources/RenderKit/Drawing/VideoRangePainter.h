#pragma once

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Drawing/Occlusion.h"
#include "RenderKit/Drawing/Quad.h"
#include "RenderKit/Drawing/QuadGeometry.h"

namespace RenderKit {

// Draws into '420v' pictures, in video-range Y'CbCr throughout: a quad is sampled and laid
// over the picture in the picture's own codes, luma per pixel and chroma per 2 × 2 block (the
// block's chroma takes the share of its four pixels that the quad covers). Laying over and
// mixing commute with the R'G'B' ↔ Y'CbCr conversion, so no picture is converted as a whole.
namespace VideoRangePainter {

// Opaque black (a '420v' picture has no transparency, so a clear picture is black too), where
// no quad paints over completely.
void fillBlack(Platform::PixelBuffer& into, const Uncovered& uncovered);

// Lays the quad over the picture where the quads above leave it visible; `geometry` is the
// quad's placement in it.
void place(const Quad& quad, const QuadGeometry& geometry, Platform::PixelBuffer& into,
           DrawScratch& scratch, const Uncovered& uncovered);

}  // namespace VideoRangePainter

}  // namespace RenderKit
