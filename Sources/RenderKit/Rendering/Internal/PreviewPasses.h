#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/MediaTime.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Rendering/Internal/Delivery.h"
#include "RenderKit/Rendering/Internal/LiveStatistics.h"
#include "RenderKit/Rendering/Internal/RenderTargets.h"
#include "RenderKit/Rendering/Internal/TargetDrawing.h"
#include "RenderKit/Rendering/Internal/Thumbnails.h"
#include "RenderKit/Rendering/RendererSettings.h"
#include "StreamBase/FrameCadence.h"

namespace RenderKit {

// The preview passes: after a live tick that was on time, one pass draws the Next monitor, the
// moving scene previews, and a still scene preview or a thumbnail, thinned out by the shed
// level. Passes run on the thread "Tessary previews" of each start, or inline on the render
// thread right after the tick that asked; at most one is pending and one running.
class PreviewPasses {
 public:
  PreviewPasses(const RendererSettings& settings, StreamBase::FrameCadence cadence,
                RenderTargets& targets, LiveStatistics& statistics, TargetDrawing& drawing,
                const Delivery& delivery, Thumbnails& thumbnails);

  // Starts the passes (on a thread of their own unless `inline`); true when they already ran,
  // in which case nothing changes.
  bool start(bool runInline);
  // The running thread ends after its pass.
  void stop();
  // Stops and waits for every preview thread to end.
  void close();
  bool running() const;

  enum class Offer { refused, inlinePass, woken };
  // The render thread, after a tick on time: a pass for the tick, unless one is pending or
  // running; an inline pass is then for the caller to run.
  Offer offer(std::int64_t n, Platform::MediaTime time);
  // Runs the pending pass, if any.
  void runPending();

 private:
  struct Tick {
    std::int64_t n;
    Platform::MediaTime time;
  };
  // A preview thread of one start, woken by its own semaphore; it ends once it is no longer
  // the current one.
  struct Previewer {
    std::counting_semaphore<> wake{0};
    std::atomic<bool> ended{false};
    std::thread thread;
  };
  // What one pass draws; kept between passes so its storage is reused.
  struct PassWork {
    std::shared_ptr<Target> next;
    std::vector<std::shared_ptr<Target>> moving;
    std::shared_ptr<Target> still;
    std::optional<Thumbnails::Job> job;
    DrawScratch thumbnail;
  };

  void loop(Previewer& me);
  void pass(std::int64_t n, Platform::MediaTime time);
  int stillInterval(int level) const;

  const RendererSettings& settings_;
  const StreamBase::FrameCadence cadence_;
  RenderTargets& targets_;
  LiveStatistics& statistics_;
  TargetDrawing& drawing_;
  const Delivery& delivery_;
  Thumbnails& thumbnails_;

  mutable Platform::UnfairLock lock_;
  bool running_ = false;
  bool inline_ = false;
  std::optional<Tick> pending_;
  bool busy_ = false;
  Previewer* previewer_ = nullptr;

  PassWork work_;               // touched only by the thread running a pass
  std::mutex previewersMutex_;  // control side only
  std::vector<std::unique_ptr<Previewer>> previewers_;
};

}  // namespace RenderKit
