#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "Platform/Dispatch/UnfairLock.h"
#include "RenderKit/Composing/Composer.h"
#include "RenderKit/Composing/GraphicCache.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Frames/FrameStore.h"
#include "RenderKit/Rendering/Internal/Delivery.h"
#include "RenderKit/Rendering/Internal/FrameClock.h"
#include "RenderKit/Rendering/Internal/GraphicRequests.h"
#include "RenderKit/Rendering/Internal/LiveLoop.h"
#include "RenderKit/Rendering/Internal/LiveStatistics.h"
#include "RenderKit/Rendering/Internal/PlanHandOver.h"
#include "RenderKit/Rendering/Internal/PreviewPasses.h"
#include "RenderKit/Rendering/Internal/RealTimePromotion.h"
#include "RenderKit/Rendering/Internal/RenderNotes.h"
#include "RenderKit/Rendering/Internal/RenderTargets.h"
#include "RenderKit/Rendering/Internal/TargetDrawing.h"
#include "RenderKit/Rendering/Internal/Thumbnails.h"
#include "RenderKit/Rendering/Renderer.h"

namespace RenderKit {

// Everything a renderer is made of, each part with one job, in the order they are made (and
// the reverse of the order they go): a part only uses parts made before it.
struct Renderer::Parts {
  Parts(StreamBase::CanvasSize canvas, StreamBase::FrameCadence cadence,
        std::shared_ptr<StreamBase::Ticker> ticker, std::shared_ptr<DrawBackend> backend,
        std::shared_ptr<StreamBase::GraphicDrawer> graphics, RendererSettings settings,
        RenderClock clock, Platform::RealTimePolicy::Scheduler scheduler);

  const std::shared_ptr<StreamBase::Ticker> ticker;
  const std::shared_ptr<DrawBackend> backend;
  const std::shared_ptr<StreamBase::GraphicDrawer> drawer;
  const RendererSettings settings;
  const RenderClock clock;
  // Set first when the renderer goes; queued work that finds it set does nothing.
  std::atomic<bool> closing{false};

  RenderNotes notes;
  const std::shared_ptr<FrameStore> store;
  const std::shared_ptr<GraphicCache> cache;
  const Composer composer;
  RenderTargets targets;
  LiveStatistics statistics;
  FrameClock frames;
  RealTimePromotion promotion;
  GraphicRequests requests;
  TargetDrawing drawing;
  Delivery delivery;
  Thumbnails thumbnails;
  PreviewPasses previews;
  PlanHandOver plans;
  LiveLoop live;
};

// The ticker's handle on the renderer: ticks after the renderer is gone do nothing, and the
// renderer's destructor waits for a tick in progress. A tick holds `ticking` throughout; the
// destructor holds it only to clear `loop`, so the render thread waits for that store at most,
// and lends its priority to the destructor's thread meanwhile.
struct Renderer::Life {
  explicit Life(LiveLoop* loop_) : loop(loop_) {}
  Platform::UnfairLock ticking;
  LiveLoop* loop;
};

}  // namespace RenderKit
