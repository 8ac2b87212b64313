#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "RenderKit/Composing/ComposeScratch.h"
#include "RenderKit/Composing/GraphicCache.h"
#include "RenderKit/Composing/LayerMemory.h"
#include "RenderKit/Drawing/DrawList.h"
#include "RenderKit/Frames/FrameStore.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Crop.h"
#include "StreamBase/Draw.h"
#include "StreamBase/DrawSource.h"
#include "StreamBase/FrameTime.h"
#include "StreamBase/Graphic.h"
#include "StreamBase/GraphicDrawer.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/RenderPlan.h"

namespace RenderKit {

// Decides what one render target's picture consists of at one tick: turns a render plan into a
// draw list. It chooses which inputs are drawn, faded or dropped and which picture of each;
// where every picture lands and how it is clipped; which rendering of every graphic shows and
// which is drawn ahead; the two sides of a running transition; when the fallback takes over;
// and which picture a layer keeps showing while its changed graphic is drawn. It draws no
// pixel and never waits for a graphic: every picture is one the frame store or the graphic
// cache already holds.
//
// It keeps no state between calls, so one composer serves every target, from several threads
// at once (the render thread, the previews thread, the graphics queue); each caller passes
// working memory of its own.
class Composer {
 public:
  struct Composed {
    DrawList list{{}, std::nullopt, true, false};
    // The picture shows the plan's fallback, or dissolves towards it, because the inputs of
    // the plan's draws are gone.
    bool fell = false;
  };

  // The geometry of one graphic draw: the shown part of the graphic's drawn picture, as
  // fractions of its width and height, and the pixel size to draw the picture at — the size
  // it covers on the canvas, at most twice the canvas across and down, at least 1 × 1.
  struct Part {
    StreamBase::PixelRect kept;
    std::int64_t width;
    std::int64_t height;

    // None when nothing of the graphic would show. `rect` is where the shown part lands on
    // the canvas.
    static std::optional<Part> make(const StreamBase::Graphic& graphic,
                                    const std::optional<StreamBase::Crop>& crop,
                                    const StreamBase::PixelRect& rect,
                                    StreamBase::CanvasSize canvas);

    bool operator==(const Part&) const = default;
  };

  // A thumbnail's draw list and the size of picture it is laid out for.
  struct Thumbnail {
    DrawList list;
    StreamBase::CanvasSize size;
  };

  Composer(StreamBase::CanvasSize canvas, std::shared_ptr<FrameStore> store,
           std::shared_ptr<GraphicCache> cache, std::shared_ptr<StreamBase::GraphicDrawer> drawer);

  StreamBase::CanvasSize canvas() const { return canvas_; }

  // The picture of `plan`. `tick` is the host time of the tick drawn (it times input fades
  // and the loss limit); `time` is the frame time the picture stands for (it chooses each
  // input's frame, the transition's progress and every graphic's look); `newest` draws each
  // input's newest picture instead (previews). `memory` is the target's layer memory, read and
  // replaced; `scratch` the caller's working memory. The result is written into `into`, whose
  // storage is reused: composing a steady picture this way allocates nothing once the storage
  // and the scratch have grown.
  void compose(const StreamBase::RenderPlan& plan, Platform::MediaTime tick,
               const StreamBase::FrameTime& time, bool newest, LayerMemory& memory,
               ComposeScratch& scratch, Composed& into) const;
  Composed compose(const StreamBase::RenderPlan& plan, Platform::MediaTime tick,
                   const StreamBase::FrameTime& time, bool newest, LayerMemory& memory) const;

  // Starts drawing, on the graphics queue, every graphic picture the draws need at that time.
  void warm(const std::vector<StreamBase::Draw>& draws, const StreamBase::FrameTime& time) const;
  // The same for every draw the plan may show (its own, its fallback and both sides of a
  // running transition), at that time and a second later: what a compose of the plan at that
  // time would ask for.
  void warmShown(const StreamBase::RenderPlan& plan, const StreamBase::FrameTime& time) const;
  // Whether the picture each graphic draw shows at that time is held by the graphic cache
  // (a rendering fading in over it is not waited for). Input draws never make a plan unready.
  bool isReady(const std::vector<StreamBase::Draw>& draws, const StreamBase::FrameTime& time) const;
  // One source on its own, fitted into width × height with its visible aspect kept, on a
  // transparent background; none when there is nothing to show or the size is empty. Draws a
  // missing graphic on the calling thread, so it must not run on the render thread.
  std::optional<Thumbnail> content(const StreamBase::DrawSource& source,
                                   const std::optional<StreamBase::Crop>& crop, std::int64_t width,
                                   std::int64_t height, const StreamBase::FrameTime& time,
                                   bool seeThroughBlack) const;

 private:
  struct Work;

  void side(const std::vector<StreamBase::Draw>& draws,
            const std::vector<StreamBase::Draw>& fallback, Work& work, bool dimmed,
            std::vector<Quad>& quads, bool& fell) const;
  void graphicQuads(const StreamBase::Draw& draw, const StreamBase::Graphic& graphic,
                    const StreamBase::PixelRect& clip, Work& work, std::vector<Quad>& quads) const;
  template <class Visit>
  void graphicKeys(const std::vector<StreamBase::Draw>& draws, const StreamBase::FrameTime& time,
                   Visit&& visit) const;

  StreamBase::CanvasSize canvas_;
  std::shared_ptr<FrameStore> store_;
  std::shared_ptr<GraphicCache> cache_;
  std::shared_ptr<StreamBase::GraphicDrawer> drawer_;
};

}  // namespace RenderKit
