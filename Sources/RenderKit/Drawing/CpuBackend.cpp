/*
 * Draws a list as one side, or as two sides mixed, and then adds the grain. For each side the
 * geometry and occluders of all quads are gathered before anything is painted, because what is
 * visible of a quad depends on those above it. The background follows, then the quads from the
 * bottom up. Both sides use the same scratch in turn, so the first must be finished before the
 * second starts.
 */
#include "RenderKit/Drawing/CpuBackend.h"

#include <ctime>
#include <new>

#include "Platform/RealTime/KeptStorage.h"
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

// Processor time of the calling thread, so time spent waiting is not counted; only the difference
// between two readings has a meaning.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void fill(PixelBuffer& into, bool opaque, const Uncovered& uncovered) {
  if (into.format() == PixelFormat::yuv420VideoRange) {
    VideoRangePainter::fillBlack(into, uncovered);
  } else {
    BgraPainter::fill(into, opaque, uncovered);
  }
}

// One side of the picture: its background, then its quads bottom first, each only where the
// quads above it do not paint over it completely.
void drawSide(const std::vector<Quad>& quads, bool opaque, StreamBase::CanvasSize canvas,
              PixelBuffer& into, DrawScratch& scratch, CpuBackend::Hidden hidden) {
  // Each axis has its own scale: a canvas 1920 wide drawn 960 wide gives 0.5 across, whatever the
  // height does.
  const double scaleX = static_cast<double>(into.width()) / static_cast<double>(canvas.width);
  const double scaleY = static_cast<double>(into.height()) / static_cast<double>(canvas.height);
  const bool video = into.format() == PixelFormat::yuv420VideoRange;
  auto& geometries = scratch.geometries;
  Occlusion& occlusion = scratch.occlusion;
  geometries.clear();
  occlusion.start(into);
  for (std::size_t index = 0; index < quads.size(); ++index) {
    // A quad without geometry still gets its entry, so that `geometries` and `quads` share their
    // indices.
    Platform::keptAppend(
        geometries, QuadGeometry::of(quads[index], into.width(), into.height(), scaleX, scaleY));
    // With `Hidden::drawn` no occluder is added, so the same painting code finds every span
    // visible and no quad hidden.
    if (geometries.back() && hidden == CpuBackend::Hidden::skipped) {
      occlusion.add(index, quads[index], *geometries.back());
    }
  }
  fill(into, opaque, {occlusion, Occlusion::beneathAll});
  for (std::size_t index = 0; index < quads.size(); ++index) {
    const auto& geometry = geometries[index];
    if (!geometry || occlusion.hides(index, *geometry)) continue;
    const Uncovered uncovered{occlusion, index};
    if (video) {
      VideoRangePainter::place(quads[index], *geometry, into, scratch, uncovered);
    } else {
      BgraPainter::place(quads[index], *geometry, into, scratch, uncovered);
    }
  }
}

// The dissolve amount in 0 … 1; not a number counts as 0.
double clampedAmount(double amount) {
  // Written as a negated comparison so that not a number, which fails every comparison, also ends
  // up here.
  if (!(amount > 0)) return 0;
  return amount < 1 ? amount : 1;
}

}  // namespace

std::optional<double> CpuBackend::draw(const DrawList& list, StreamBase::CanvasSize canvas,
                                       PixelBuffer& into, DrawPriority, DrawScratch& scratch) {
  const double start = threadSeconds();
  try {
    const double amount = list.over ? clampedAmount(list.over->amount) : 0;
    // At full amount the first side would have no share in the mix, so the second is drawn
    // straight into the destination.
    if (amount >= 1) {
      drawSide(list.over->quads, list.opaque, canvas, into, scratch, hidden_);
    } else {
      drawSide(list.quads, list.opaque, canvas, into, scratch, hidden_);
      if (amount > 0) {
        PixelBuffer::Ref& side = scratch.side;
        // The kept picture is reused only when size and format both match the destination it will
        // be mixed into.
        if (!side || side->width() != into.width() || side->height() != into.height() ||
            side->format() != into.format()) {
          // The scratch's dissolving side is made, or remade at a new size, on first need.
          const Platform::RealTimeGrowth growth;
          side = PixelBuffer::make(into.width(), into.height(), into.format());
        }
        drawSide(list.over->quads, list.opaque, canvas, *side, scratch, hidden_);
        mixPictures(into, *side, amount);
      }
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory can leave `into` partly drawn.
    return std::nullopt;
  }
  // Applied after the mix, so the grain goes in once and at full strength, not weakened by the
  // dissolve.
  if (list.grain) FilmGrain::apply(into);
  return threadSeconds() - start;
}

}  // namespace RenderKit
