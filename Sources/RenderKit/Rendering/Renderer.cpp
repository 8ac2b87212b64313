/*
 * Turns the public calls into work for the renderer's parts and governs how those parts start and
 * end. Most operations forward to a single part, such as the frame store for inputs or the targets
 * for preview settings. The ticker reaches the live loop only through the shared `Life`, whose
 * `ticking` lock lets the destructor wait out a running tick and turn away later ones. Parts hold
 * references to one another, so the order of construction and of shutdown matters.
 */
#include "RenderKit/Rendering/Renderer.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <utility>

#include "RenderKit/Rendering/Internal/RendererParts.h"
#include "SupportKit/SupportLog.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using StreamBase::RenderTarget;

// The graphic cache's budget: the settings' bytes for every whole full-HD area of the canvas.
std::int64_t graphicBudget(const RendererSettings& settings, StreamBase::CanvasSize canvas) {
  const StreamBase::CanvasSize& hd = StreamBase::CanvasSize::hd;
  // Whole-number division, so part areas are dropped: 3840 × 2160 gives 4, 2560 × 1440 gives 1. A
  // 1280 × 720 canvas gives 0, which the maximum below raises to 1 so that the cache keeps a
  // budget.
  const std::int64_t areas = (canvas.width * canvas.height) / (hd.width * hd.height);
  return settings.graphicBytes * std::max<std::int64_t>(1, areas);
}

}  // namespace

// The trailing underscores keep parameters apart from members: `settings` and `clock` in the later
// initialisers name the members, which live as long as the parts that keep references to them.
// Members are built in the order of their declaration, not of this list, so whatever an
// initialiser reads must be declared before it. `drawer` is used after `graphics` has been moved
// from.
Renderer::Parts::Parts(StreamBase::CanvasSize canvas, StreamBase::FrameCadence cadence,
                       std::shared_ptr<StreamBase::Ticker> ticker_,
                       std::shared_ptr<DrawBackend> backend_,
                       std::shared_ptr<StreamBase::GraphicDrawer> graphics,
                       RendererSettings settings_, RenderClock clock_,
                       Platform::RealTimePolicy::Scheduler scheduler)
    : ticker(std::move(ticker_)),
      backend(std::move(backend_)),
      drawer(std::move(graphics)),
      settings(settings_),
      clock(std::move(clock_)),
      notes(SupportKit::SupportLog::logger("RenderKit")),
      store(std::make_shared<FrameStore>()),
      cache(std::make_shared<GraphicCache>(drawer, canvas, graphicBudget(settings, canvas))),
      composer(canvas, store, cache, drawer),
      targets(canvas),
      frames(cadence),
      promotion(settings.realTime, cadence.interval(), scheduler, notes),
      requests(composer),
      drawing(canvas, cadence, settings, clock, composer, *backend, *store, targets, requests),
      delivery(targets, settings, cadence),
      thumbnails(composer, *backend, drawing, closing),
      previews(settings, cadence, targets, statistics, drawing, delivery, thumbnails),
      plans(canvas, settings, composer, *cache, *backend, targets, drawing, statistics, closing),
      live(cadence, clock, targets, frames, promotion, drawing, delivery, statistics, previews,
           notes) {}

Renderer::Renderer(StreamBase::CanvasSize canvas, StreamBase::FrameCadence cadence,
                   std::shared_ptr<StreamBase::Ticker> ticker, std::shared_ptr<DrawBackend> backend,
                   std::shared_ptr<StreamBase::GraphicDrawer> graphics, Settings settings,
                   RenderClock clock, Platform::RealTimePolicy::Scheduler scheduler)
    : canvas_(canvas),
      cadence_(cadence),
      parts_(std::make_unique<Parts>(canvas, cadence, std::move(ticker), std::move(backend),
                                     std::move(graphics), settings, std::move(clock), scheduler)),
      life_(std::make_shared<Life>(&parts_->live)) {}

// `closing` is set before anything is stopped, so that work still waiting on a queue sees it.
Renderer::~Renderer() {
  Parts& parts = *parts_;
  parts.closing = true;
  parts.ticker->stop();
  {
    // Taking the lock waits for a tick in progress. A late tick may still hold the `Life`, but it
    // then finds no loop and does nothing.
    const std::lock_guard ticking(life_->ticking);
    life_->loop = nullptr;
  }
  parts.previews.close();
  // Work already on the queues finds `closing` set and does nothing; work running now ends
  // before its queue is gone.
  parts.plans.close();
  parts.thumbnails.close();
  // The callback refers to this local promise, so the wait also keeps the promise in place until
  // the callback has fired.
  std::promise<void> drained;
  parts.cache->afterDraws([&drained] { drained.set_value(); });
  drained.get_future().wait();
}

// Both restarts come before the running check, so they take effect on a running renderer too. The
// previews start before the ticker, so the first tick can already ask for a pass.
void Renderer::start(bool previewsInline) {
  Parts& parts = *parts_;
  parts.frames.restart();
  parts.promotion.restart();
  if (parts.previews.start(previewsInline)) return;
  parts.ticker->start(cadence_,
                      [life = std::weak_ptr<Life>(life_)](std::int64_t n, MediaTime time) {
                        const std::shared_ptr<Life> alive = life.lock();
                        if (!alive) return;
                        const std::lock_guard ticking(alive->ticking);
                        if (alive->loop != nullptr) alive->loop->tick(n, time);
                      });
}

// The ticker goes first, since its ticks are what ask for preview passes.
void Renderer::stop() {
  parts_->ticker->stop();
  parts_->previews.stop();
}

Renderer::Token Renderer::attach(const RenderTarget& id, double presentAfter, Sink sink) {
  const std::shared_ptr<Target> target = parts_->targets.target(id);
  return {parts_->delivery.attach(*target, presentAfter, std::move(sink)), id};
}

void Renderer::detach(const Token& token) { parts_->delivery.detach(token.target, token.id); }

void Renderer::whenFallbackChanges(std::function<void(bool)> callback) {
  parts_->live.whenFallbackChanges(std::move(callback));
}

void Renderer::setHeat(Platform::ThermalState heat) { parts_->statistics.setHeat(heat); }

// Without a next frame time the host time stands in for it. Either way the stamp lies
// `pictureLatency` before that time.
MediaTime Renderer::nextStamp() const {
  return parts_->frames.next().value_or(parts_->clock.now().host).advanced(-pictureLatency);
}

RenderStats Renderer::stats() const {
  const Parts& parts = *parts_;
  // The statistics fill most fields; the five below belong to other parts and are read one after
  // another, with no lock here spanning them.
  RenderStats stats = parts.statistics.reading();
  stats.realTime = parts.promotion.promoted();
  stats.lateArrivals = parts.store->lateArrivals();
  stats.offColour = parts.store->offColour();
  stats.graphicMisses = parts.cache->misses();
  stats.graphicAsksDropped = parts.requests.dropped();
  return stats;
}

// Only the frame is kept; the flags and processor time in the result are dropped, so nothing is
// counted here.
StreamBase::VideoFrame Renderer::render(const RenderTarget& id, MediaTime at) {
  return parts_->drawing.draw(*parts_->targets.target(id), at).frame;
}

void Renderer::setPlan(StreamBase::RenderPlan plan, const RenderTarget& target) {
  parts_->plans.setPlan(std::move(plan), target);
}

void Renderer::forget(const RenderTarget& target) { parts_->targets.forget(target); }

void Renderer::setWidth(std::int64_t width, const RenderTarget& target) {
  parts_->targets.setWidth(width, target);
}

void Renderer::setMoving(bool moving, const RenderTarget& target) {
  parts_->targets.setMoving(moving, target);
}

void Renderer::content(const StreamBase::DrawSource& source,
                       const std::optional<StreamBase::Crop>& crop, std::int64_t width,
                       std::int64_t height, bool seeThroughBlack, ContentDone done) {
  // `running` is read once, here. If the renderer stops just afterwards, the job stays queued
  // until a preview pass takes it.
  parts_->thumbnails.add({source, crop, width, height, seeThroughBlack, std::move(done)},
                         parts_->previews.running());
}

Platform::PixelBuffer::Ref Renderer::renderContent(const StreamBase::DrawSource& source,
                                                   const std::optional<StreamBase::Crop>& crop,
                                                   std::int64_t width, std::int64_t height,
                                                   bool seeThroughBlack) {
  // Drawn once on a thread of the caller's, so with working memory of its own.
  DrawScratch scratch;
  // No callback is needed, because `draw` returns the picture and leaves `done` alone.
  return parts_->thumbnails.draw({source, crop, width, height, seeThroughBlack, nullptr}, scratch);
}

// Clears an input in the frame store; the overload taking a `RenderTarget` removes a target
// instead.
void Renderer::forget(const StreamBase::InputKey& input) { parts_->store->forget(input); }

std::optional<double> Renderer::measuredRate(const StreamBase::InputKey& input) const {
  return parts_->store->rate(input);
}

std::optional<StreamBase::PixelSize> Renderer::pictureSize(
    const StreamBase::InputKey& input) const {
  return parts_->store->pictureSize(input);
}

void Renderer::video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) {
  parts_->store->video(frame, from);
}

void Renderer::still(const std::optional<StreamBase::VideoFrame>& frame,
                     const StreamBase::InputKey& from) {
  parts_->store->still(frame, from);
}

// Health and blanking are passed on with the renderer's own host time, whereas pictures are handed
// over without a clock reading.
void Renderer::health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) {
  parts_->store->health(health, from, parts_->clock.now().host);
}

void Renderer::blank(bool blanked, const StreamBase::InputKey& from) {
  parts_->store->blank(blanked, from, parts_->clock.now().host);
}

}  // namespace RenderKit
