#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/RealTime/PlanSwap.h"
#include "RenderKit/Composing/ComposeScratch.h"
#include "RenderKit/Composing/Composer.h"
#include "RenderKit/Composing/LayerMemory.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Frames/FramePool.h"
#include "StreamBase/RenderPlan.h"
#include "StreamBase/RenderTarget.h"
#include "StreamBase/VideoFrame.h"

namespace RenderKit {

// Every picture is stamped this long before the tick it is drawn for.
constexpr double pictureLatency = 0.1;

// One attached sink. `held` is touched only by the thread that draws its target.
struct SinkEntry {
  std::uint64_t id;
  double presentAfter;
  std::function<void(const StreamBase::VideoFrame&)> send;
  std::vector<StreamBase::VideoFrame> held;  // waiting for their time, oldest first
};
using SinkList = std::vector<std::shared_ptr<SinkEntry>>;

// What drawing a target works with, kept from draw to draw so that its storage is reused.
struct DrawingState {
  LayerMemory memory;
  ComposeScratch composeScratch;
  DrawScratch drawScratch;
  Composer::Composed composed;
  std::optional<StreamBase::VideoFrame> last;
  std::optional<FramePool> pool;
};

// One render target in use. `plan`, `sinks` and the mutexes guard themselves; the drawing
// states are described below; the rest is guarded by the targets' lock (`RenderTargets`).
struct Target {
  Target(StreamBase::RenderTarget id, std::int64_t width);

  bool isLive() const { return id.kind() == StreamBase::RenderTarget::Case::live; }

  const StreamBase::RenderTarget id;
  Platform::PlanSwap<StreamBase::RenderPlan> plan{StreamBase::RenderPlan{}};
  Platform::PlanSwap<SinkList> sinks{SinkList{}};
  std::mutex adopting;   // orders adoptions by plan number; never taken by the render thread
  std::mutex attaching;  // orders changes of the sink list; never taken by the render thread

  // Held for the whole of a draw with `drawn` by a preview pass or `render`. The live target's
  // `drawn` belongs to the tick alone, which takes no lock for it: `render` of the live target
  // draws with `aside` under this mutex instead, so the tick never waits for another thread's
  // draw.
  std::mutex drawing;
  DrawingState drawn;
  DrawingState aside;

  std::size_t sinkCount = 0;
  std::int64_t width;
  bool dirty = true;
  bool moving = false;
  std::optional<std::int64_t> drawnAt;
  std::int64_t asked = 0;
  std::int64_t adopted = 0;
};

}  // namespace RenderKit
