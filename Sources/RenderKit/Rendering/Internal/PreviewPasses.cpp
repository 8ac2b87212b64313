#include "RenderKit/Rendering/Internal/PreviewPasses.h"

#include <utility>

#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Dispatch/ThreadName.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using StreamBase::RenderTarget;

// How much longer stills wait at each shed level.
constexpr int stillStretch[] = {1, 4, 10};

bool odd(std::int64_t n) { return (n & 1) != 0; }

}  // namespace

PreviewPasses::PreviewPasses(const RendererSettings& settings, StreamBase::FrameCadence cadence,
                             RenderTargets& targets, LiveStatistics& statistics,
                             TargetDrawing& drawing, const Delivery& delivery,
                             Thumbnails& thumbnails)
    : settings_(settings),
      cadence_(cadence),
      targets_(targets),
      statistics_(statistics),
      drawing_(drawing),
      delivery_(delivery),
      thumbnails_(thumbnails) {}

bool PreviewPasses::start(bool runInline) {
  {
    const std::lock_guard guard(lock_);
    const bool wasRunning = running_;
    running_ = true;
    // A running renderer keeps its preview thread, or its lack of one.
    if (wasRunning) return true;
    inline_ = runInline;
  }
  if (runInline) return false;
  std::vector<std::unique_ptr<Previewer>> ended;
  const std::lock_guard guard(previewersMutex_);
  // Threads of earlier starts that have ended are joined here, so they do not pile up.
  std::erase_if(previewers_, [&ended](std::unique_ptr<Previewer>& previewer) {
    if (!previewer->ended) return false;
    previewer->thread.join();
    ended.push_back(std::move(previewer));
    return true;
  });
  auto previewer = std::make_unique<Previewer>();
  Previewer& me = *previewer;
  me.thread = std::thread([this, &me] { loop(me); });
  previewers_.push_back(std::move(previewer));
  const std::lock_guard shared(lock_);
  previewer_ = &me;
  return false;
}

void PreviewPasses::stop() {
  const std::lock_guard guard(lock_);
  running_ = false;
  // The preview thread wakes, finds itself no longer current and ends after its pass.
  if (previewer_ != nullptr) previewer_->wake.release();
  previewer_ = nullptr;
}

void PreviewPasses::close() {
  stop();
  const std::lock_guard guard(previewersMutex_);
  for (const auto& previewer : previewers_) previewer->thread.join();
}

bool PreviewPasses::running() const {
  const std::lock_guard guard(lock_);
  return running_;
}

PreviewPasses::Offer PreviewPasses::offer(std::int64_t n, MediaTime time) {
  const std::lock_guard guard(lock_);
  if (pending_ || busy_) return Offer::refused;
  pending_ = Tick{n, time};
  if (inline_) return Offer::inlinePass;
  // Released under the lock: once the lock is left the thread may be stopped and let go.
  if (previewer_ != nullptr) previewer_->wake.release();
  return Offer::woken;
}

void PreviewPasses::loop(Previewer& me) {
  Platform::nameCurrentThread("Tessary previews");
  Platform::applyToCurrentThread(Platform::QualityOfService::userInitiated);
  for (;;) {
    me.wake.acquire();
    {
      const std::lock_guard guard(lock_);
      if (!running_ || previewer_ != &me) break;
    }
    runPending();
  }
  me.ended = true;
}

void PreviewPasses::runPending() {
  std::optional<Tick> tick;
  {
    const std::lock_guard guard(lock_);
    tick = std::exchange(pending_, std::nullopt);
    busy_ = tick.has_value();
  }
  if (!tick) return;
  pass(tick->n, tick->time);
  const std::lock_guard guard(lock_);
  busy_ = false;
}

int PreviewPasses::stillInterval(int level) const {
  // In whole frames: stillSeconds × stretch ÷ the frame interval, truncated.
  return static_cast<int>(settings_.stillSeconds * stillStretch[level] * cadence_.frames /
                          cadence_.per);
}

void PreviewPasses::pass(std::int64_t n, MediaTime time) {
  PassWork& work = work_;
  const int level = statistics_.level();
  bool skippedNext = false;
  const bool jobsAllowed = level == 0 || n % cadence_.frames == 0;
  targets_.with([&](RenderTargets::Registry& registry) {
    for (const std::shared_ptr<Target>& target : registry.all) {
      if (!target->moving || target->sinkCount == 0 || level >= 2) continue;
      if (level == 1 && odd(n)) continue;
      target->dirty = false;
      target->drawnAt = n;
      work.moving.push_back(target);
    }
    if (registry.next && registry.next->sinkCount > 0) {
      if (level == 2 && odd(n)) {
        skippedNext = true;
      } else {
        work.next = registry.next;
      }
    }
  });
  if (skippedNext) statistics_.count(&RenderStats::nextSkipped);
  work.job = thumbnails_.take(jobsAllowed);
  if (!work.job) {
    const int interval = stillInterval(level);
    targets_.with([&](RenderTargets::Registry& registry) {
      const std::shared_ptr<Target>* oldest = nullptr;
      for (const std::shared_ptr<Target>& target : registry.all) {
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
    });
  }

  const auto show = [this, time](Target& target, std::int64_t RenderStats::*counter) {
    const TargetDrawing::Drawn drawn = drawing_.draw(target, time);
    delivery_.deliver(drawn.frame, target, time);
    statistics_.count(counter);
  };
  if (work.next) show(*work.next, &RenderStats::nextFrames);
  for (const std::shared_ptr<Target>& target : work.moving) {
    show(*target, &RenderStats::movingFrames);
  }
  if (work.still) {
    show(*work.still, &RenderStats::stills);
  } else if (work.job) {
    work.job->done(thumbnails_.draw(*work.job, work.thumbnail));
    statistics_.count(&RenderStats::thumbnails);
  }
  // Forgotten targets and the job's callback are let go here, on the pass's thread.
  work.next.reset();
  work.moving.clear();
  work.still.reset();
  work.job.reset();
}

}  // namespace RenderKit
