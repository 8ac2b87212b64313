/*
 * Draws one picture of a target for a given time: it composes the plan into a draw list, takes a
 * pixel buffer from a pool and has the backend fill it, repeating the last good picture when
 * either step fails. `drawLive` serves the tick without a mutex, while `draw` holds the target's
 * mutex and uses `aside` for live, so the two never work in the same `DrawingState`. Live pictures
 * come from one shared pool of canvas size; previews use a pool kept in their own state.
 */
#include "RenderKit/Rendering/Internal/TargetDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "RenderKit/Frames/PixelBuffers.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using Platform::PixelBuffer;
using StreamBase::VideoFrame;

// Preview pictures in use at once, per target.
constexpr int previewPoolLimit = 8;

// The video-range black of a '420v' picture.
VideoFrame blackPicture(StreamBase::CanvasSize canvas) {
  PixelBuffer::Ref pixels =
      PixelBuffers::make(canvas.width, canvas.height, VideoFrame::pictureFormat);
  if (!pixels) throw std::bad_alloc();
  const std::uint8_t levels[] = {16, 128};
  for (int index = 0; index < pixels->planeCount(); ++index) {
    // Plane 0 holds luma and gets 16, plane 1 holds chroma and gets the neutral 128; `levels`
    // covers no further plane.
    const Platform::PixelPlane& plane = pixels->plane(index);
    std::memset(plane.data, levels[index],
                plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  }
  return {std::move(pixels), MediaTime::make(0, MediaTime::nanosecondTimescale)};
}

// The program pool's limit: its base size and room for the pictures the longest monitor delay
// holds back.
int programmeLimit(const RendererSettings& settings, StreamBase::CanvasSize canvas,
                   const StreamBase::FrameCadence& cadence) {
  const int base = settings.outputFrames.value_or(RendererSettings::outputFramesFor(canvas));
  // Pictures are stamped `pictureLatency` early, so only the delay beyond that needs extra
  // buffers; a shorter delay counts as zero.
  const double held = std::max(0.0, settings.longestMonitorDelay - pictureLatency);
  // With a longest delay of 0.35 s and an interval of 0.02 s, 0.25 s is held back: 12.5 frames,
  // rounded up to 13, plus 1, gives the base plus 14.
  return base + static_cast<int>(std::ceil(held / cadence.interval())) + 1;
}

}  // namespace

TargetDrawing::TargetDrawing(StreamBase::CanvasSize canvas, StreamBase::FrameCadence cadence,
                             const RendererSettings& settings, const RenderClock& clock,
                             const Composer& composer, DrawBackend& backend, FrameStore& store,
                             RenderTargets& targets, GraphicRequests& requests)
    : canvas_(canvas),
      settings_(settings),
      clock_(clock),
      composer_(composer),
      backend_(backend),
      store_(store),
      targets_(targets),
      requests_(requests),
      programme_(canvas.width, canvas.height, VideoFrame::pictureFormat,
                 programmeLimit(settings, canvas, cadence)),
      black_(blackPicture(canvas)) {}

StreamBase::FrameTime TargetDrawing::frameTime(MediaTime at) const {
  const RenderClock::Reading now = clock_.now();
  return StreamBase::FrameTime(at.advanced(-pictureLatency), now.host, now.wall);
}

TargetDrawing::Drawn TargetDrawing::drawLive(MediaTime time) {
  Target& live = targets_.live();
  return drawWith(live, live.drawn, time, true);
}

TargetDrawing::Drawn TargetDrawing::draw(Target& target, MediaTime time) {
  // Held for the whole draw, because the scratch storage, pool and last picture in the state serve
  // one draw at a time.
  const std::lock_guard drawing(target.drawing);
  return drawWith(target, target.isLive() ? target.aside : target.drawn, time, false);
}

TargetDrawing::Drawn TargetDrawing::drawWith(Target& target, DrawingState& state, MediaTime time,
                                             bool tick) {
  const StreamBase::FrameTime frameTime = this->frameTime(time);
  const bool isLive = target.isLive();
  {
    // The inner scope ends this hold on the plan before the backend starts drawing.
    const Platform::PlanSwap<StreamBase::RenderPlan>::Shared plan = target.plan.plan();
    composer_.compose(*plan, time, frameTime, !isLive, state.memory, state.composeScratch,
                      state.composed);
    // The tick's compose state has `asksCache` turned off, so graphics it found missing are passed
    // on here instead.
    if (tick && state.composeScratch.graphicsWanted) requests_.ask(plan, frameTime);
  }
  DrawList& list = state.composed.list;
  if (isLive) {
    store_.noteDrawn(frameTime.stamp);
    list.grain = settings_.grain;
  } else {
    list.grain = false;
  }
  const bool fading = list.over.has_value();
  const bool fell = state.composed.fell;

  PixelBuffer::Ref pixels = buffer(target, state);
  std::optional<double> gpu;
  if (pixels) {
    gpu = backend_.draw(list, canvas_, *pixels, isLive ? DrawPriority::live : DrawPriority::preview,
                        state.drawScratch);
  }
  if (pixels && gpu) {
    // Set only after a successful draw, so a half-drawn buffer is never repeated.
    state.last = VideoFrame{pixels, frameTime.stamp};
    return {*state.last, true, false, fading, fell, *gpu};
  }
  // No picture, or a drawing that failed: the last picture again, with the new stamp.
  PixelBuffer::Ref again = state.last ? state.last->pixels : spare(target);
  // The third value tells the two failures apart: true when the pool gave no buffer, false when
  // the backend failed to draw.
  return {VideoFrame{std::move(again), frameTime.stamp}, false, !pixels, fading, fell, 0};
}

PixelBuffer::Ref TargetDrawing::buffer(Target& target, DrawingState& state) {
  if (target.isLive()) return programme_.next();
  // Read under the targets' lock, since `setWidth` may change it from another thread.
  const std::int64_t width = targets_.with([&](RenderTargets::Registry&) { return target.width; });
  const double exact = static_cast<double>(width) * static_cast<double>(canvas_.height) /
                       static_cast<double>(canvas_.width);
  // Keeps the canvas's proportions: a width of 480 on a 1920 by 1080 canvas gives 270. The floor
  // of 2 matters for very wide, flat canvases.
  const std::int64_t height = std::max<std::int64_t>(2, std::llround(exact));
  // A pool makes buffers of one size, so a changed width replaces it at the next draw; `last` may
  // still hold a picture of the old size.
  if (!state.pool || state.pool->width() != width || state.pool->height() != height) {
    state.pool.emplace(width, height, VideoFrame::alphaFormat, previewPoolLimit);
  }
  return state.pool->next();
}

PixelBuffer::Ref TargetDrawing::spare(const Target& target) const {
  // Reached only while the state has no successful draw to repeat.
  if (target.isLive()) return black_.pixels;
  PixelBuffer::Ref small = PixelBuffers::make(16, 9, VideoFrame::alphaFormat);
  // If even this small buffer cannot be made, the canvas-sized black stands in, so the result is
  // never null.
  return small ? small : black_.pixels;
}

}  // namespace RenderKit
