#include "RenderKit/Rendering/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "Platform/Base/Hash.h"
#include "RenderKit/Frames/PixelBuffers.h"
#include "SupportKit/SupportLog.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using Platform::PixelBuffer;
using StreamBase::RenderTarget;
using StreamBase::VideoFrame;

// Every picture is stamped this long before the tick it is drawn for.
constexpr double pictureLatency = 0.1;
// Missed frames get the last live picture again, at most this many of them.
constexpr std::int64_t mostRedelivered = 150;
// Sinks with a delay up to this are called at once.
constexpr double immediateDelay = pictureLatency;
// After a refusal of real-time scheduling the render thread asks again after this long, then
// after twice the previous wait, up to `longestPromotionWait`.
constexpr double firstPromotionWait = 1;
constexpr double longestPromotionWait = 60;
// Preview pictures in use at once, per target.
constexpr int previewPoolLimit = 8;

// The video-range black of a '420v' picture.
VideoFrame blackPicture(StreamBase::CanvasSize canvas) {
  PixelBuffer::Ref pixels =
      PixelBuffers::make(canvas.width, canvas.height, VideoFrame::pictureFormat);
  if (!pixels) throw std::bad_alloc();
  const std::uint8_t levels[] = {16, 128};
  for (int index = 0; index < pixels->planeCount(); ++index) {
    const Platform::PixelPlane& plane = pixels->plane(index);
    std::memset(plane.data, levels[index],
                plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  }
  return {std::move(pixels), MediaTime::make(0, MediaTime::nanosecondTimescale)};
}

// The program pool's limit: its base size and room for the pictures the longest monitor delay
// holds back.
int programmeLimit(const RendererSettings& settings, StreamBase::CanvasSize canvas,
                   const StreamBase::FrameCadence& cadence) {
  const int base = settings.outputFrames.value_or(RendererSettings::outputFramesFor(canvas));
  const double held = std::max(0.0, settings.longestMonitorDelay - pictureLatency);
  return base + static_cast<int>(std::ceil(held / cadence.interval())) + 1;
}

// The graphic cache's budget: the settings' bytes for every whole full-HD area of the canvas.
std::int64_t graphicBudget(const RendererSettings& settings, StreamBase::CanvasSize canvas) {
  const StreamBase::CanvasSize& hd = StreamBase::CanvasSize::hd;
  const std::int64_t areas = (canvas.width * canvas.height) / (hd.width * hd.height);
  return settings.graphicBytes * std::max<std::int64_t>(1, areas);
}

}  // namespace

Renderer::Target::Target(RenderTarget id_, std::int64_t width_)
    : id(std::move(id_)), width(width_) {}

Renderer::Renderer(StreamBase::CanvasSize canvas, StreamBase::FrameCadence cadence,
                   std::shared_ptr<StreamBase::Ticker> ticker, std::shared_ptr<DrawBackend> backend,
                   std::shared_ptr<StreamBase::GraphicDrawer> graphics, Settings settings,
                   RenderClock clock, Platform::RealTimePolicy::Scheduler scheduler)
    : canvas_(canvas),
      cadence_(cadence),
      ticker_(std::move(ticker)),
      backend_(std::move(backend)),
      drawer_(std::move(graphics)),
      settings_(settings),
      clock_(std::move(clock)),
      scheduler_(scheduler),
      log_(SupportKit::SupportLog::logger("RenderKit")),
      store_(std::make_shared<FrameStore>()),
      cache_(std::make_shared<GraphicCache>(drawer_, canvas_, graphicBudget(settings_, canvas_))),
      composer_(canvas_, store_, cache_, drawer_),
      programme_(canvas_.width, canvas_.height, VideoFrame::pictureFormat,
                 programmeLimit(settings_, canvas_, cadence_)),
      black_(blackPicture(canvas_)),
      live_(std::make_shared<Target>(RenderTarget::live(), canvas_.width)),
      scratch_(PixelBuffers::make(canvas_.width, canvas_.height, VideoFrame::pictureFormat)),
      life_(std::make_shared<Life>(this)),
      deadlines_(std::make_unique<Platform::SerialQueue>(
          "Tessary cut deadlines", Platform::QualityOfService::userInitiated)),
      thumbnails_(std::make_unique<Platform::SerialQueue>("Tessary thumbnails",
                                                          Platform::QualityOfService::utility)) {
  const std::lock_guard guard(lock_);
  shared_.targets.push_back(live_);
}

Renderer::~Renderer() {
  closing_ = true;
  ticker_->stop();
  {
    const std::lock_guard ticking(life_->ticking);
    life_->renderer = nullptr;
  }
  {
    const std::lock_guard guard(lock_);
    shared_.running = false;
    if (shared_.previewer != nullptr) shared_.previewer->wake.release();
    shared_.previewer = nullptr;
  }
  {
    const std::lock_guard guard(previewersMutex_);
    for (const auto& previewer : previewers_) previewer->thread.join();
  }
  // Work already on the queues finds `closing_` set and does nothing; work running now ends
  // before its queue is gone.
  deadlines_.reset();
  thumbnails_.reset();
  std::promise<void> drained;
  cache_->afterDraws([&drained] { drained.set_value(); });
  drained.get_future().wait();
  std::vector<ContentJob> jobs;
  {
    const std::lock_guard guard(lock_);
    jobs.swap(shared_.jobs);
  }
  for (const ContentJob& job : jobs) job.done(nullptr);
}

void Renderer::start(bool previewsInline) {
  bool wasRunning = false;
  {
    const std::lock_guard guard(lock_);
    wasRunning = shared_.running;
    // A running renderer keeps its preview thread, or its lack of one.
    if (!wasRunning) shared_.inlinePreviews = previewsInline;
    shared_.lastTick.reset();
    shared_.epoch.reset();
    shared_.running = true;
    shared_.promoted = false;
    shared_.promotion.due.reset();
    shared_.promotion.wait = firstPromotionWait;
  }
  if (wasRunning) return;

  if (!previewsInline) {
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
    me.thread = std::thread([this, &me] { previewLoop(me); });
    previewers_.push_back(std::move(previewer));
    const std::lock_guard shared(lock_);
    shared_.previewer = &me;
  }

  ticker_->start(cadence_, [life = std::weak_ptr<Life>(life_)](std::int64_t n, MediaTime time) {
    const std::shared_ptr<Life> alive = life.lock();
    if (!alive) return;
    const std::lock_guard ticking(alive->ticking);
    if (alive->renderer != nullptr) alive->renderer->tick(n, time);
  });
}

void Renderer::stop() {
  ticker_->stop();
  const std::lock_guard guard(lock_);
  shared_.running = false;
  // The preview thread wakes, finds itself no longer current and ends after its pass.
  if (shared_.previewer != nullptr) shared_.previewer->wake.release();
  shared_.previewer = nullptr;
}

void Renderer::tick(std::int64_t n, MediaTime time) {
  const MediaTime start = clock_.now().host;
  std::int64_t missed = 0;
  bool promoting = false;
  MediaTime epoch;
  {
    const std::lock_guard guard(lock_);
    if (!shared_.epoch) {
      const MediaTime sinceZero = cadence_.time(n, MediaTime::make(0, time.timescale));
      shared_.epoch = MediaTime::make(time.value - sinceZero.value, time.timescale);
    }
    epoch = *shared_.epoch;
    if (shared_.lastTick) missed = std::max<std::int64_t>(0, n - shared_.lastTick->n - 1);
    promoting = settings_.realTime && !shared_.promoted &&
                (!shared_.promotion.due || time >= *shared_.promotion.due);
    shared_.lastTick = Tick{n, time};
  }
  if (promoting) promote(time);

  if (missed > 0) {
    std::optional<VideoFrame> last;
    {
      const std::lock_guard drawing(live_->drawing);
      last = live_->last;
    }
    if (last) {
      for (std::int64_t k = std::min(missed, mostRedelivered); k >= 1; --k) {
        const MediaTime due = cadence_.time(n - k, epoch);
        deliver(VideoFrame{last->pixels, due.advanced(-pictureLatency)}, *live_, due);
      }
    }
  }

  const Drawn drawn = draw(*live_, time);
  deliver(drawn.frame, *live_, time);

  const MediaTime end = clock_.now().host;
  const bool late = end.seconds(time) > cadence_.interval();
  const bool repeated = !drawn.fresh;
  bool runInline = false;
  int before = 0;
  int after = 0;
  {
    const std::lock_guard guard(lock_);
    RenderStats& stats = shared_.stats;
    before = shared_.shedding.level();
    stats.frames += missed + 1;
    stats.late += missed + (late ? 1 : 0);
    stats.repeated += missed + (repeated ? 1 : 0);
    stats.lateOrRepeated += missed + (late || repeated ? 1 : 0);
    if (drawn.empty) stats.poolEmpty += 1;
    const double wall = end.seconds(start);
    shared_.window.add(wall, drawn.gpu);
    if (drawn.fading) {
      shared_.fades.add(wall, drawn.gpu);
      stats.fadeFrames += 1;
      if (late || repeated) stats.fadeLateOrRepeated += 1;
    }
    shared_.shedding.step(n, late || missed > 0);
    after = shared_.shedding.level();

    if (late || missed > 0 || shared_.preview || shared_.previewBusy) {
      if (shared_.next && shared_.next->sinkCount > 0) stats.nextSkipped += 1;
    } else {
      shared_.preview = Tick{n, time};
      runInline = shared_.inlinePreviews;
      // Released under the lock: once the lock is left the thread may be stopped and let go.
      if (!runInline && shared_.previewer != nullptr) shared_.previewer->wake.release();
    }
  }
  if (runInline) runPreview();
  if (after != before) log_.notice("previews slowed to level " + std::to_string(after));
}

void Renderer::promote(MediaTime time) {
  const Platform::RealTimeOutcome outcome =
      Platform::RealTimePolicy::request(cadence_.interval(), scheduler_);
  int logRefusal = 0;
  bool logGrant = false;
  {
    const std::lock_guard guard(lock_);
    Promotion& promotion = shared_.promotion;
    shared_.promoted = outcome.granted;
    if (outcome.granted) {
      logGrant = promotion.loggedRefusal != 0;
      promotion.loggedRefusal = 0;
      promotion.due.reset();
    } else {
      // A refusal usually lasts (the session lacks the privilege), so asking on every frame
      // would only fill the log; the reason is logged once and the request repeated less and
      // less often.
      if (promotion.loggedRefusal != outcome.error) logRefusal = outcome.error;
      promotion.loggedRefusal = outcome.error;
      promotion.due = time.advanced(promotion.wait);
      promotion.wait = std::min(promotion.wait * 2, longestPromotionWait);
    }
  }
  if (logRefusal != 0) {
    log_.error("the render thread could not be given real-time scheduling: " +
               std::system_category().message(logRefusal));
  }
  if (logGrant) log_.notice("the render thread has real-time scheduling now");
}

StreamBase::FrameTime Renderer::frameTime(MediaTime at) const {
  const RenderClock::Reading now = clock_.now();
  return StreamBase::FrameTime(at.advanced(-pictureLatency), now.host, now.wall);
}

Renderer::Drawn Renderer::draw(Target& target, MediaTime time) {
  const std::lock_guard drawing(target.drawing);
  const StreamBase::FrameTime frameTime = this->frameTime(time);
  const bool isLive = &target == live_.get();
  {
    const Platform::PlanSwap<StreamBase::RenderPlan>::Shared plan = target.plan.plan();
    composer_.compose(*plan, time, frameTime, !isLive, target.memory, target.composeScratch,
                      target.composed);
  }
  DrawList& list = target.composed.list;
  if (isLive) {
    store_->noteDrawn(frameTime.stamp);
    noteFallback(target.composed.fell);
    list.grain = settings_.grain;
  } else {
    list.grain = false;
  }
  const bool fading = list.over.has_value();

  PixelBuffer::Ref pixels = buffer(target);
  std::optional<double> gpu;
  if (pixels) {
    gpu = backend_->draw(list, canvas_, *pixels,
                         isLive ? DrawPriority::live : DrawPriority::preview, target.drawScratch);
  }
  if (pixels && gpu) {
    target.last = VideoFrame{pixels, frameTime.stamp};
    return {*target.last, true, false, fading, *gpu};
  }
  // No picture, or a drawing that failed: the last picture again, with the new stamp.
  PixelBuffer::Ref again = target.last ? target.last->pixels : spare(target);
  return {VideoFrame{std::move(again), frameTime.stamp}, false, !pixels, fading, 0};
}

PixelBuffer::Ref Renderer::buffer(Target& target) {
  if (&target == live_.get()) return programme_.next();
  std::int64_t width = 0;
  {
    const std::lock_guard guard(lock_);
    width = target.width;
  }
  const double exact = static_cast<double>(width) * static_cast<double>(canvas_.height) /
                       static_cast<double>(canvas_.width);
  const std::int64_t height = std::max<std::int64_t>(2, std::llround(exact));
  if (!target.pool || target.pool->width() != width || target.pool->height() != height) {
    target.pool.emplace(width, height, VideoFrame::alphaFormat, previewPoolLimit);
  }
  return target.pool->next();
}

PixelBuffer::Ref Renderer::spare(const Target& target) const {
  if (&target == live_.get()) return black_.pixels;
  PixelBuffer::Ref small = PixelBuffers::make(16, 9, VideoFrame::alphaFormat);
  return small ? small : black_.pixels;
}

void Renderer::deliver(const VideoFrame& frame, Target& target, MediaTime time) {
  const Platform::PlanSwap<SinkList>::Shared sinks = target.sinks.plan();
  for (const std::shared_ptr<SinkEntry>& sink : *sinks) {
    if (sink->presentAfter <= immediateDelay) {
      sink->send(frame);
      continue;
    }
    std::vector<VideoFrame>& held = sink->held;
    held.push_back(frame);
    const MediaTime cutoff = time.advanced(0.5 * cadence_.interval() - sink->presentAfter);
    const auto due = std::find_if(held.begin(), held.end(),
                                  [&cutoff](const VideoFrame& each) { return each.time > cutoff; });
    if (due == held.begin()) continue;
    // Only the newest due picture is sent; older due ones are dropped, so a sink never gets
    // more than one picture per delivery.
    sink->send(*(due - 1));
    held.erase(held.begin(), due);
  }
}

void Renderer::noteFallback(bool fell) {
  {
    const std::lock_guard guard(lock_);
    if (shared_.stats.showsFallback == fell) return;
    shared_.stats.showsFallback = fell;
  }
  log_.notice(fell ? "Live shows its fallback: every picture input of its scene is gone"
                   : "Live shows its scene again");
  const auto callback = whenFallbackChanges_.plan();
  if (*callback) (*callback)(fell);
}

Renderer::Token Renderer::attach(const RenderTarget& id, double presentAfter, Sink sink) {
  const std::shared_ptr<Target> target = this->target(id);
  const std::lock_guard attaching(target->attaching);
  std::uint64_t token = 0;
  {
    const std::lock_guard guard(lock_);
    token = ++shared_.tokens;
  }
  auto entry = std::make_shared<SinkEntry>(
      SinkEntry{token, std::min(settings_.longestMonitorDelay, presentAfter), std::move(sink), {}});
  // Room for every picture the longest delay can hold, so delivering never grows the queue.
  entry->held.reserve(
      static_cast<std::size_t>(std::ceil(settings_.longestMonitorDelay / cadence_.interval())) + 2);
  SinkList sinks = *target->sinks.plan();
  sinks.push_back(std::move(entry));
  const std::size_t count = sinks.size();
  target->sinks.set(std::move(sinks));
  {
    const std::lock_guard guard(lock_);
    target->sinkCount = count;
    target->dirty = true;
  }
  return {token, id};
}

void Renderer::detach(const Token& token) {
  std::shared_ptr<Target> target;
  {
    const std::lock_guard guard(lock_);
    target = find(token.target);
  }
  if (!target) return;
  const std::lock_guard attaching(target->attaching);
  SinkList sinks = *target->sinks.plan();
  const auto removed = std::erase_if(
      sinks, [&token](const std::shared_ptr<SinkEntry>& sink) { return sink->id == token.id; });
  if (removed == 0) return;
  const std::size_t count = sinks.size();
  target->sinks.set(std::move(sinks));
  const std::lock_guard guard(lock_);
  target->sinkCount = count;
}

void Renderer::whenFallbackChanges(std::function<void(bool)> callback) {
  whenFallbackChanges_.set(std::move(callback));
}

void Renderer::setHeat(Platform::ThermalState heat) {
  const std::lock_guard guard(lock_);
  shared_.shedding.heat = heat;
}

MediaTime Renderer::nextStamp() const {
  std::optional<MediaTime> next;
  {
    const std::lock_guard guard(lock_);
    if (shared_.lastTick && shared_.epoch) {
      next = cadence_.time(shared_.lastTick->n + 1, *shared_.epoch);
    }
  }
  return next.value_or(clock_.now().host).advanced(-pictureLatency);
}

RenderStats Renderer::stats() const {
  RenderStats stats;
  TimeWindow window;
  TimeWindow fades;
  int level = 0;
  bool promoted = false;
  {
    const std::lock_guard guard(lock_);
    stats = shared_.stats;
    window = shared_.window;
    fades = shared_.fades;
    level = shared_.shedding.level();
    promoted = shared_.promoted;
  }
  // Sorting happens here, off the render thread and outside every lock.
  const TimeWindow::Statistics live = window.times();
  stats.wall = live.wall;
  stats.gpu = live.gpu;
  stats.window = window.count();
  stats.fadeWall = fades.times().wall;
  stats.shedLevel = level;
  stats.realTime = promoted;
  stats.lateArrivals = store_->lateArrivals();
  stats.offColour = store_->offColour();
  stats.graphicMisses = cache_->misses();
  return stats;
}

VideoFrame Renderer::render(const RenderTarget& id, MediaTime at) {
  return draw(*target(id), at).frame;
}

void Renderer::forget(const StreamBase::InputKey& input) { store_->forget(input); }

std::optional<double> Renderer::measuredRate(const StreamBase::InputKey& input) const {
  return store_->rate(input);
}

std::optional<StreamBase::PixelSize> Renderer::pictureSize(
    const StreamBase::InputKey& input) const {
  return store_->pictureSize(input);
}

void Renderer::video(const VideoFrame& frame, const StreamBase::InputKey& from) {
  store_->video(frame, from);
}

void Renderer::still(const std::optional<VideoFrame>& frame, const StreamBase::InputKey& from) {
  store_->still(frame, from);
}

void Renderer::health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) {
  store_->health(health, from, clock_.now().host);
}

void Renderer::blank(bool blanked, const StreamBase::InputKey& from) {
  store_->blank(blanked, from, clock_.now().host);
}

}  // namespace RenderKit

std::size_t std::hash<RenderKit::Renderer::Token>::operator()(
    const RenderKit::Renderer::Token& token) const noexcept {
  return Platform::hashFields(token.id, token.target);
}
