// The preview passes: the Next monitor, moving and still scene previews and thumbnails, drawn
// after live ticks that were on time and thinned out by the shed level.
#include <cmath>
#include <utility>

#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Dispatch/ThreadName.h"
#include "RenderKit/Frames/PixelBuffers.h"
#include "RenderKit/Rendering/Renderer.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using Platform::PixelBuffer;
using StreamBase::RenderTarget;

// How much longer stills wait at each shed level.
constexpr int stillStretch[] = {1, 4, 10};

bool odd(std::int64_t n) { return (n & 1) != 0; }

}  // namespace

void Renderer::previewLoop(Previewer& me) {
  Platform::nameCurrentThread("Tessary previews");
  Platform::applyToCurrentThread(Platform::QualityOfService::userInitiated);
  for (;;) {
    me.wake.acquire();
    {
      const std::lock_guard guard(lock_);
      if (!shared_.running || shared_.previewer != &me) break;
    }
    runPreview();
  }
  me.ended = true;
}

void Renderer::runPreview() {
  std::optional<Tick> pass;
  {
    const std::lock_guard guard(lock_);
    pass = std::exchange(shared_.preview, std::nullopt);
    shared_.previewBusy = pass.has_value();
  }
  if (!pass) return;
  previewPass(pass->n, pass->time);
  const std::lock_guard guard(lock_);
  shared_.previewBusy = false;
}

int Renderer::stillInterval(int level) const {
  // In whole frames: stillSeconds × stretch ÷ the frame interval, truncated.
  return static_cast<int>(settings_.stillSeconds * stillStretch[level] * cadence_.frames /
                          cadence_.per);
}

void Renderer::previewPass(std::int64_t n, MediaTime time) {
  PassWork& work = passWork_;
  {
    const std::lock_guard guard(lock_);
    const int level = shared_.shedding.level();
    for (const std::shared_ptr<Target>& target : shared_.targets) {
      if (!target->moving || target->sinkCount == 0 || level >= 2) continue;
      if (level == 1 && odd(n)) continue;
      target->dirty = false;
      target->drawnAt = n;
      work.moving.push_back(target);
    }
    if (shared_.next && shared_.next->sinkCount > 0) {
      if (level == 2 && odd(n)) {
        shared_.stats.nextSkipped += 1;
      } else {
        work.next = shared_.next;
      }
    }
    if (!shared_.jobs.empty() && (level == 0 || n % cadence_.frames == 0)) {
      work.job.emplace(std::move(shared_.jobs.front()));
      shared_.jobs.erase(shared_.jobs.begin());
    } else {
      const int interval = stillInterval(level);
      const std::shared_ptr<Target>* oldest = nullptr;
      for (const std::shared_ptr<Target>& target : shared_.targets) {
        if (target->id.kind() != RenderTarget::Case::scene || target->sinkCount == 0) continue;
        // Moving previews are drawn as such while the level allows, even on the passes that
        // leave them out.
        if (target->moving && level < 2) continue;
        if (target->dirty) {
          work.still = target;
          break;
        }
        if (target->drawnAt && n - *target->drawnAt < interval) continue;
        // The least recently drawn; a never drawn one counts as least, ties go to the first.
        if (oldest == nullptr ||
            ((*oldest)->drawnAt && (!target->drawnAt || *target->drawnAt < *(*oldest)->drawnAt))) {
          oldest = &target;
        }
      }
      if (!work.still && oldest != nullptr) work.still = *oldest;
      if (work.still) {
        work.still->dirty = false;
        work.still->drawnAt = n;
      }
    }
  }

  const auto show = [this, time](Target& target, std::int64_t RenderStats::*counter) {
    const Drawn drawn = draw(target, time);
    deliver(drawn.frame, target, time);
    const std::lock_guard guard(lock_);
    shared_.stats.*counter += 1;
  };
  if (work.next) show(*work.next, &RenderStats::nextFrames);
  for (const std::shared_ptr<Target>& target : work.moving)
    show(*target, &RenderStats::movingFrames);
  if (work.still) {
    show(*work.still, &RenderStats::stills);
  } else if (work.job) {
    work.job->done(drawContent(*work.job, work.thumbnail));
    const std::lock_guard guard(lock_);
    shared_.stats.thumbnails += 1;
  }
  // Forgotten targets and the job's callback are let go here, on the pass's thread.
  work.next.reset();
  work.moving.clear();
  work.still.reset();
  work.job.reset();
}

PixelBuffer::Ref Renderer::drawContent(const ContentJob& job, DrawScratch& scratch) {
  const StreamBase::FrameTime time = frameTime(clock_.now().host);
  const std::optional<Composer::Thumbnail> thumbnail =
      composer_.content(job.source, job.crop, job.width, job.height, time, job.seeThroughBlack);
  if (!thumbnail) return nullptr;
  PixelBuffer::Ref pixels = PixelBuffers::make(thumbnail->size.width, thumbnail->size.height,
                                               StreamBase::VideoFrame::alphaFormat);
  if (!pixels) return nullptr;
  if (!backend_->draw(thumbnail->list, thumbnail->size, *pixels, DrawPriority::preview, scratch)) {
    return nullptr;
  }
  return pixels;
}

void Renderer::content(const StreamBase::DrawSource& source,
                       const std::optional<StreamBase::Crop>& crop, std::int64_t width,
                       std::int64_t height, bool seeThroughBlack, ContentDone done) {
  ContentJob job{source, crop, width, height, seeThroughBlack, std::move(done)};
  {
    const std::lock_guard guard(lock_);
    if (shared_.running) {
      shared_.jobs.push_back(std::move(job));
      return;
    }
  }
  thumbnails_->async([this, job = std::move(job)] {
    job.done(closing_ ? nullptr : drawContent(job, queuedThumbnail_));
  });
}

PixelBuffer::Ref Renderer::renderContent(const StreamBase::DrawSource& source,
                                         const std::optional<StreamBase::Crop>& crop,
                                         std::int64_t width, std::int64_t height,
                                         bool seeThroughBlack) {
  // Drawn once on a thread of the caller's, so with working memory of its own.
  DrawScratch scratch;
  return drawContent(ContentJob{source, crop, width, height, seeThroughBlack, nullptr}, scratch);
}

}  // namespace RenderKit
