#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Composing/Composer.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Rendering/Internal/TargetDrawing.h"
#include "StreamBase/Crop.h"
#include "StreamBase/DrawSource.h"

namespace RenderKit {

// One source drawn on its own as a 'BGRA' picture: queued while the renderer runs and drawn by
// a later preview pass, drawn at once on the queue "Tessary thumbnails" while it is stopped.
class Thumbnails {
 public:
  using Done = std::function<void(Platform::PixelBuffer::Ref)>;

  struct Job {
    StreamBase::DrawSource source;
    std::optional<StreamBase::Crop> crop;
    std::int64_t width;
    std::int64_t height;
    bool seeThroughBlack;
    Done done;
  };

  Thumbnails(const Composer& composer, DrawBackend& backend, const TargetDrawing& drawing,
             const std::atomic<bool>& closing);

  // Queued for a preview pass while `running`, otherwise drawn on the thumbnails' queue.
  void add(Job job, bool running);
  // The oldest queued job, when there is one and `allowed`.
  std::optional<Job> take(bool allowed);
  // The job's picture, none when nothing could be drawn; `scratch` is the caller's.
  Platform::PixelBuffer::Ref draw(const Job& job, DrawScratch& scratch) const;
  // Ends the queue (work on it finishes or, finding the renderer closing, does nothing) and
  // answers every job still queued with none.
  void close();

 private:
  const Composer& composer_;
  DrawBackend& backend_;
  const TargetDrawing& drawing_;
  const std::atomic<bool>& closing_;
  Platform::UnfairLock lock_;
  std::list<Job> jobs_;
  // The working memory of the jobs drawn on `queue_`; touched only there.
  DrawScratch queued_;
  std::unique_ptr<Platform::SerialQueue> queue_;
};

}  // namespace RenderKit
