#pragma once

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Drawing/Occlusion.h"
#include "RenderKit/Drawing/Quad.h"
#include "RenderKit/Drawing/QuadGeometry.h"

namespace RenderKit {

// Draws into premultiplied 'BGRA' pictures: each pixel samples its quad as premultiplied
// R'G'B' with alpha and lays it over what is there.
namespace BgraPainter {

// Opaque black, or fully transparent, where no quad paints over completely.
void fill(Platform::PixelBuffer& into, bool opaque, const Uncovered& uncovered);

// Lays the quad over the picture where the quads above leave it visible.
void place(const Quad& quad, const QuadGeometry& geometry, Platform::PixelBuffer& into,
           DrawScratch& scratch, const Uncovered& uncovered);

}  // namespace BgraPainter

}  // namespace RenderKit
