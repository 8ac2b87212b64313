/*
 * Draws one-off pictures by two routes: a job added while running waits in `jobs_` until `take`
 * hands it out, and any other is drawn and answered on a serial queue. `draw` never calls `done`,
 * so whoever takes a job must answer it. `close` must come last, because it drops the queue that
 * `add` uses.
 */
#include "RenderKit/Rendering/Internal/Thumbnails.h"

#include <list>
#include <mutex>
#include <utility>

#include "RenderKit/Frames/PixelBuffers.h"

namespace RenderKit {

using Platform::PixelBuffer;

Thumbnails::Thumbnails(const Composer& composer, DrawBackend& backend, const TargetDrawing& drawing,
                       const std::atomic<bool>& closing)
    : composer_(composer),
      backend_(backend),
      drawing_(drawing),
      closing_(closing),
      queue_(std::make_unique<Platform::SerialQueue>("Tessary thumbnails",
                                                     Platform::QualityOfService::utility)) {}

void Thumbnails::add(Job job, bool running) {
  if (running) {
    // The list's node is made outside the lock, so that the lock section only links it in.
    std::list<Job> one;
    one.push_back(std::move(job));
    const std::lock_guard guard(lock_);
    jobs_.splice(jobs_.end(), one);
    return;
  }
  // The queue is serial, so one job at a time uses `queued_` and it needs no lock. `closing_` is
  // read when the job runs, so a job still waiting at shutdown is answered with none.
  queue_->async(
      [this, job = std::move(job)] { job.done(closing_ ? nullptr : draw(job, queued_)); });
}

std::optional<Thumbnails::Job> Thumbnails::take(bool allowed) {
  if (!allowed) return std::nullopt;
  std::list<Job> one;  // the node is let go outside the lock
  {
    const std::lock_guard guard(lock_);
    if (jobs_.empty()) return std::nullopt;
    one.splice(one.end(), jobs_, jobs_.begin());
  }
  return std::move(one.front());
}

PixelBuffer::Ref Thumbnails::draw(const Job& job, DrawScratch& scratch) const {
  const StreamBase::FrameTime time = drawing_.frameTimeNow();
  const std::optional<Composer::Thumbnail> thumbnail =
      composer_.content(job.source, job.crop, job.width, job.height, time, job.seeThroughBlack);
  if (!thumbnail) return nullptr;
  // The size comes from the composer, not from the job, so the picture matches the list drawn into
  // it.
  PixelBuffer::Ref pixels = PixelBuffers::make(thumbnail->size.width, thumbnail->size.height,
                                               StreamBase::VideoFrame::alphaFormat);
  if (!pixels) return nullptr;
  if (!backend_.draw(thumbnail->list, thumbnail->size, *pixels, DrawPriority::preview, scratch)) {
    return nullptr;
  }
  return pixels;
}

void Thumbnails::close() {
  queue_.reset();
  std::list<Job> jobs;
  {
    const std::lock_guard guard(lock_);
    // Swapped out so that the callbacks below run with the lock released.
    jobs.swap(jobs_);
  }
  for (const Job& job : jobs) job.done(nullptr);
}

}  // namespace RenderKit
