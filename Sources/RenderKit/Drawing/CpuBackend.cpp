#include "RenderKit/Drawing/CpuBackend.h"

#include <ctime>
#include <new>

#include "Platform/RealTime/RealTimeSection.h"

#include "RenderKit/Drawing/BgraPainter.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Drawing/FilmGrain.h"
#include "RenderKit/Drawing/PictureMix.h"
#include "RenderKit/Drawing/QuadGeometry.h"
#include "RenderKit/Drawing/VideoRangePainter.h"

namespace RenderKit {

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A quad that paints every pixel of the picture fully, so nothing beneath it shows.
bool covers(const Quad& quad, const QuadGeometry& geometry, const PixelBuffer& into) {
  return quad.opacity >= 1 && !quad.seeThroughBlack &&
         quad.pixels->format() == PixelFormat::yuv420VideoRange && geometry.across.first == 0 &&
         geometry.across.end == into.width() && geometry.down.first == 0 &&
         geometry.down.end == into.height();
}

void fill(PixelBuffer& into, bool opaque) {
  if (into.format() == PixelFormat::yuv420VideoRange) {
    VideoRangePainter::fillBlack(into);
  } else {
    BgraPainter::fill(into, opaque);
  }
}

// One side of the picture: its background, then its quads bottom first.
void drawSide(const std::vector<Quad>& quads, bool opaque, StreamBase::CanvasSize canvas,
              PixelBuffer& into, DrawScratch& scratch) {
  const double scaleX = static_cast<double>(into.width()) / static_cast<double>(canvas.width);
  const double scaleY = static_cast<double>(into.height()) / static_cast<double>(canvas.height);
  const bool video = into.format() == PixelFormat::yuv420VideoRange;
  bool first = true;
  for (const Quad& quad : quads) {
    const auto geometry = QuadGeometry::of(quad, into.width(), into.height(), scaleX, scaleY);
    if (!geometry) continue;
    if (first && !covers(quad, *geometry, into)) fill(into, opaque);
    first = false;
    if (video) {
      VideoRangePainter::place(quad, *geometry, into, scratch);
    } else {
      BgraPainter::place(quad, *geometry, into, scratch);
    }
  }
  if (first) fill(into, opaque);
}

// The dissolve amount in 0 … 1; not a number counts as 0.
double clampedAmount(double amount) {
  if (!(amount > 0)) return 0;
  return amount < 1 ? amount : 1;
}

}  // namespace

std::optional<double> CpuBackend::draw(const DrawList& list, StreamBase::CanvasSize canvas,
                                       PixelBuffer& into, DrawPriority, DrawScratch& scratch) {
  const double start = threadSeconds();
  try {
    const double amount = list.over ? clampedAmount(list.over->amount) : 0;
    if (amount >= 1) {
      drawSide(list.over->quads, list.opaque, canvas, into, scratch);
    } else {
      drawSide(list.quads, list.opaque, canvas, into, scratch);
      if (amount > 0) {
        PixelBuffer::Ref& side = scratch.side;
        if (!side || side->width() != into.width() || side->height() != into.height() ||
            side->format() != into.format()) {
          // The scratch's dissolving side is made, or remade at a new size, on first need.
          const Platform::RealTimeGrowth growth;
          side = PixelBuffer::make(into.width(), into.height(), into.format());
        }
        drawSide(list.over->quads, list.opaque, canvas, *side, scratch);
        mixPictures(into, *side, amount);
      }
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  if (list.grain) FilmGrain::apply(into);
  return threadSeconds() - start;
}

}  // namespace RenderKit
