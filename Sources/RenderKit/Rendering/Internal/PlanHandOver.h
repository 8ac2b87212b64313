#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Composing/ComposeScratch.h"
#include "RenderKit/Composing/Composer.h"
#include "RenderKit/Composing/GraphicCache.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Rendering/Internal/LiveStatistics.h"
#include "RenderKit/Rendering/Internal/RenderTargets.h"
#include "RenderKit/Rendering/Internal/TargetDrawing.h"
#include "RenderKit/Rendering/RendererSettings.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/RenderPlan.h"
#include "StreamBase/RenderTarget.h"

namespace RenderKit {

// How plans reach the targets: plan numbers, so that a plan never replaces a newer one; the
// live cut's wait for its graphics (at most the settings' longest cut wait, timed on the queue
// "Tessary cut deadlines"); preparing and warming graphics on the graphics queue; and one
// off-air draw of each new kind of picture, so that its first live frame finds the drawing's
// working memory ready.
class PlanHandOver {
 public:
  PlanHandOver(StreamBase::CanvasSize canvas, const RendererSettings& settings,
               const Composer& composer, GraphicCache& cache, DrawBackend& backend,
               RenderTargets& targets, const TargetDrawing& drawing, LiveStatistics& statistics,
               const std::atomic<bool>& closing);

  void setPlan(StreamBase::RenderPlan plan, const StreamBase::RenderTarget& id);
  // Ends the deadlines' queue: waits that have not run yet find the renderer closing.
  void close();

 private:
  void adopt(Target& target, std::int64_t number, const StreamBase::RenderPlan& plan);
  void warm(const StreamBase::RenderPlan& plan, const StreamBase::RenderTarget& id);
  static std::size_t shape(const StreamBase::RenderPlan& plan);

  const StreamBase::CanvasSize canvas_;
  const RendererSettings& settings_;
  const Composer& composer_;
  GraphicCache& cache_;
  DrawBackend& backend_;
  RenderTargets& targets_;
  const TargetDrawing& drawing_;
  LiveStatistics& statistics_;
  const std::atomic<bool>& closing_;

  // Used only for warm-up draws, on the graphics queue; none when it could not be made.
  const Platform::PixelBuffer::Ref scratch_;
  // Shapes already drawn once into `scratch_`, and the warm-up's working memory; touched only
  // on the graphics queue.
  std::unordered_set<std::size_t> warmedShapes_;
  ComposeScratch warmCompose_;
  DrawScratch warmDraw_;
  std::unique_ptr<Platform::SerialQueue> deadlines_;
};

}  // namespace RenderKit
