#pragma once

#include <memory>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"
#include "RenderKit/Composing/Composer.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Frames/FramePool.h"
#include "RenderKit/Frames/FrameStore.h"
#include "RenderKit/Rendering/Internal/GraphicRequests.h"
#include "RenderKit/Rendering/Internal/RenderTargets.h"
#include "RenderKit/Rendering/RenderClock.h"
#include "RenderKit/Rendering/RendererSettings.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/FrameCadence.h"
#include "StreamBase/FrameTime.h"
#include "StreamBase/VideoFrame.h"

namespace RenderKit {

// Draws one target once: composes its newest plan and draws the list into a picture of the
// target's own — from the programme pool for live, which has a fixed limit, from the target's
// preview pool otherwise — or, when there is no picture or the drawing fails, shows the last
// picture again with the new stamp.
class TargetDrawing {
 public:
  // The result of drawing one target once.
  struct Drawn {
    StreamBase::VideoFrame frame;
    bool fresh;   // a new picture was drawn
    bool empty;   // the pool gave no picture
    bool fading;  // the list had a dissolving side
    bool fell;    // the picture shows the plan's fallback
    double gpu;   // the drawing's processor seconds, 0 when nothing was drawn
  };

  TargetDrawing(StreamBase::CanvasSize canvas, StreamBase::FrameCadence cadence,
                const RendererSettings& settings, const RenderClock& clock,
                const Composer& composer, DrawBackend& backend, FrameStore& store,
                RenderTargets& targets, GraphicRequests& requests);

  // The live picture of a tick, on the render thread, with the live target's own drawing
  // state; graphics it lacks are handed to the graphic requests. Allocates nothing once the
  // pictures it cycles through exist.
  Drawn drawLive(Platform::MediaTime time);
  // Any target, from a preview pass or `render`: waits for the target's other draws (for the
  // live target only those of other `render` calls, never the tick's).
  Drawn draw(Target& target, Platform::MediaTime time);

  // The frame time of a picture for the tick at `at`, and for a tick now.
  StreamBase::FrameTime frameTime(Platform::MediaTime at) const;
  StreamBase::FrameTime frameTimeNow() const { return frameTime(now()); }
  // The host time now.
  Platform::MediaTime now() const { return clock_.now().host; }

 private:
  Drawn drawWith(Target& target, DrawingState& state, Platform::MediaTime time, bool tick);
  Platform::PixelBuffer::Ref buffer(Target& target, DrawingState& state);
  Platform::PixelBuffer::Ref spare(const Target& target) const;

  const StreamBase::CanvasSize canvas_;
  const RendererSettings& settings_;
  const RenderClock& clock_;
  const Composer& composer_;
  DrawBackend& backend_;
  FrameStore& store_;
  RenderTargets& targets_;
  GraphicRequests& requests_;
  const FramePool programme_;
  const StreamBase::VideoFrame black_;
};

}  // namespace RenderKit
