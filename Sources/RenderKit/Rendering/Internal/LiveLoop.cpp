/*
 * Runs one live frame in a fixed order: fill the gap left by skipped frames, draw, deliver,
 * record, then offer a preview pass. The tick's lateness and skipped frames decide whether a
 * preview is offered at all, and the recorded shed levels whether a note is made. A preview pass
 * that has to run on this thread waits until the real-time section has closed.
 */
#include "RenderKit/Rendering/Internal/LiveLoop.h"

#include <algorithm>
#include <utility>

#include "Platform/RealTime/RealTimeSection.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using StreamBase::VideoFrame;

// Missed frames get the last live picture again, at most this many of them.
constexpr std::int64_t mostRedelivered = 150;

}  // namespace

LiveLoop::LiveLoop(StreamBase::FrameCadence cadence, const RenderClock& clock,
                   RenderTargets& targets, FrameClock& frames, RealTimePromotion& promotion,
                   TargetDrawing& drawing, const Delivery& delivery, LiveStatistics& statistics,
                   PreviewPasses& previews, RenderNotes& notes)
    : cadence_(cadence),
      clock_(clock),
      targets_(targets),
      frames_(frames),
      promotion_(promotion),
      drawing_(drawing),
      delivery_(delivery),
      statistics_(statistics),
      previews_(previews),
      notes_(notes) {}

void LiveLoop::tick(std::int64_t n, MediaTime time) {
  bool runInline = false;
  {
    const Platform::RealTimeSection section("live tick");
    const MediaTime start = clock_.now().host;
    const FrameClock::Step step = frames_.step(n, time);
    promotion_.atTick(time);

    Target& live = targets_.live();
    // The live target's drawing state is the tick's own.
    if (step.missed > 0 && live.drawn.last) {
      // Sent before the new picture is drawn, so the sinks get pictures in time order and delayed
      // queues move on frame by frame.
      const VideoFrame last = *live.drawn.last;
      // Oldest first: at tick 20 with 3 missed, k runs 3, 2, 1 for frames 17, 18 and 19. With 200
      // missed only the newest 150 are filled.
      for (std::int64_t k = std::min(step.missed, mostRedelivered); k >= 1; --k) {
        const MediaTime due = cadence_.time(n - k, step.epoch);
        delivery_.deliver(VideoFrame{last.pixels, due.advanced(-pictureLatency)}, live, due);
      }
    }

    const TargetDrawing::Drawn drawn = drawing_.drawLive(time);
    noteFallback(drawn.fell);
    delivery_.deliver(drawn.frame, live, time);

    const MediaTime end = clock_.now().host;
    // Measured from the frame's due time, not from `start`, so a tick that began late can count as
    // late however fast it drew.
    const bool late = end.seconds(time) > cadence_.interval();
    const LiveStatistics::Levels levels =
        statistics_.record({n, step.missed, late, !drawn.fresh, drawn.empty, drawn.fading,
                            end.seconds(start), drawn.gpu});
    const PreviewPasses::Offer offer =
        late || step.missed > 0 ? PreviewPasses::Offer::refused : previews_.offer(n, time);
    // A refusal counts as a skipped Next picture only while Next has a sink to miss it.
    if (offer == PreviewPasses::Offer::refused) {
      const bool nextShown = targets_.with([](RenderTargets::Registry& registry) {
        return registry.next && registry.next->sinkCount > 0;
      });
      if (nextShown) statistics_.count(&RenderStats::nextSkipped);
    }
    runInline = offer == PreviewPasses::Offer::inlinePass;
    if (levels.after != levels.before) notes_.say(RenderNotes::Kind::shedLevel, levels.after);
  }
  if (runInline) previews_.runPending();
}

void LiveLoop::whenFallbackChanges(std::function<void(bool)> callback) {
  whenFallbackChanges_.set(std::move(callback));
}

void LiveLoop::noteFallback(bool fell) {
  // Goes on only when the state flips, so a long fallback gives one note and one call, not one per
  // frame.
  if (!statistics_.noteFallback(fell)) return;
  notes_.say(fell ? RenderNotes::Kind::fallback : RenderNotes::Kind::sceneAgain);
  const auto callback = whenFallbackChanges_.plan();
  if (*callback) (*callback)(fell);
}

}  // namespace RenderKit
