#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Log/Logger.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Power/ThermalState.h"
#include "Platform/Time/MediaTime.h"
#include "Platform/Time/RealTimePolicy.h"
#include "RenderKit/Composing/Composer.h"
#include "RenderKit/Composing/GraphicCache.h"
#include "RenderKit/Composing/LayerMemory.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Frames/FramePool.h"
#include "RenderKit/Frames/FrameStore.h"
#include "RenderKit/Rendering/RenderClock.h"
#include "RenderKit/Rendering/RenderStats.h"
#include "RenderKit/Rendering/RendererSettings.h"
#include "RenderKit/Rendering/Shedding.h"
#include "RenderKit/Rendering/TimeWindow.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Crop.h"
#include "StreamBase/DrawSource.h"
#include "StreamBase/FrameCadence.h"
#include "StreamBase/FrameTime.h"
#include "StreamBase/GraphicDrawer.h"
#include "StreamBase/InputSink.h"
#include "StreamBase/PixelSize.h"
#include "Platform/RealTime/PlanSwap.h"
#include "StreamBase/RenderPlan.h"
#include "StreamBase/RenderTarget.h"
#include "StreamBase/Ticker.h"
#include "StreamBase/VideoFrame.h"

namespace RenderKit {

// The frame clock and compositor of a studio. A ticker calls it once a frame on a thread of its
// own; every tick draws the live programme picture from the live target's newest plan into a
// pooled '420v' picture and hands it to every sink of the live target, each after its own
// delay. After a tick that was on time it asks for a preview pass, which draws the Next
// monitor, the scene previews and thumbnails at a lower priority, shedding work when the live
// picture falls behind or the computer runs hot. It measures itself in `RenderStats`.
//
// The render thread allocates nothing, logs nothing and waits for nothing on a steady tick: the
// picture comes from a pool with a fixed limit (when it runs dry the last picture is shown
// again), plans and sink lists are read through plan swaps, and the shared record is taken only
// for short bookkeeping. It logs only when something changes: the shed level, the fallback, the
// outcome of asking for real-time scheduling.
//
// Locks, in the order they may be taken: a target's adoption mutex (control side only); a
// target's drawing mutex, held for a whole draw of that target; then the shared record's lock,
// the frame store's or the graphic cache's, never two of those at once. No lock is held while a
// sink or callback is called, except a target's drawing mutex around the fallback notice.
//
// Every operation may be called from any thread. The renderer must outlive nothing it hands
// out: sinks and callbacks are not called after it is destroyed.
class Renderer final : public StreamBase::InputSink {
 public:
  using Settings = RendererSettings;
  using Sink = std::function<void(const StreamBase::VideoFrame&)>;
  using ContentDone = std::function<void(Platform::PixelBuffer::Ref)>;

  // Names one attached sink.
  struct Token {
    std::uint64_t id;
    StreamBase::RenderTarget target;

    bool operator==(const Token&) const = default;
  };

  // Builds everything and starts nothing. The renderer asks for the render thread's real-time
  // scheduling itself (`Settings::realTime`), so its ticker need not; `scheduler` sets it, the
  // system's unless a test puts its own. When refused, the reason is logged once and the
  // request repeated after 1 s, then after twice the previous wait, at most a minute.
  Renderer(
      StreamBase::CanvasSize canvas, StreamBase::FrameCadence cadence,
      std::shared_ptr<StreamBase::Ticker> ticker, std::shared_ptr<DrawBackend> backend,
      std::shared_ptr<StreamBase::GraphicDrawer> graphics, Settings settings = {},
      RenderClock clock = RenderClock::system(),
      Platform::RealTimePolicy::Scheduler scheduler = Platform::RealTimePolicy::systemScheduler);
  // Stops the clock, ends the preview threads and the queued work; queued thumbnails are
  // answered with none.
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  StreamBase::CanvasSize canvas() const { return canvas_; }
  StreamBase::FrameCadence cadence() const { return cadence_; }

  // Starts the clock. With `previewsInline` the preview passes run on the render thread right
  // after the tick that asked for them, otherwise on the thread "Tessary previews". On a
  // running renderer nothing new starts and previews stay where they are drawn, but the next
  // tick begins a new epoch and asks for real-time scheduling again.
  void start(bool previewsInline = false);
  // Stops the clock and ends the preview thread once its pass is done. Queued thumbnails wait
  // for the next start.
  void stop();

  // From now on `sink` receives every picture delivered for the target, late by
  // `presentAfter` seconds, capped at `Settings::longestMonitorDelay`; up to 0.1 s it is called
  // at once. Creates the target when needed. Sinks are called on the thread that draws the
  // target.
  Token attach(const StreamBase::RenderTarget& target, double presentAfter, Sink sink);
  // Unknown tokens are ignored.
  void detach(const Token& token);
  // Called on the render thread with true when the live picture turns to its fallback and with
  // false when it shows its scene again; none removes it.
  void whenFallbackChanges(std::function<void(bool)> callback);
  // The computer's thermal state; a serious or critical state sheds preview work at once.
  void setHeat(Platform::ThermalState heat);
  // The stamp the next live picture will carry.
  Platform::MediaTime nextStamp() const;
  RenderStats stats() const;
  // Draws the target once for a time (creating it when needed), without delivering or counting.
  StreamBase::VideoFrame render(const StreamBase::RenderTarget& target, Platform::MediaTime at);

  // Hands a plan to a target (creating it when needed). A live cut whose graphics are not drawn
  // yet keeps the previous plan on screen until they are, at most `Settings::longestCutWait`;
  // every other plan is taken at once. Graphics are prepared and warmed on the graphics queue.
  // A plan never replaces a newer one handed to the same target.
  void setPlan(StreamBase::RenderPlan plan, const StreamBase::RenderTarget& target);
  // Removes a scene target with its sinks and plan; ignored for live and Next.
  void forget(const StreamBase::RenderTarget& target);
  // The drawn width of the Next or a scene preview, clamped to 16 ... the canvas width; the
  // height follows the canvas's aspect. Ignored for live.
  void setWidth(std::int64_t width, const StreamBase::RenderTarget& target);
  // A moving scene preview is redrawn on every preview pass the shed level allows, instead of
  // as a still. Ignored for live and Next.
  void setMoving(bool moving, const StreamBase::RenderTarget& target);
  // One source fitted into width × height as a 'BGRA' picture, delivered once to `done` (none
  // when nothing could be drawn): by a later preview pass while running, at once on a utility
  // queue while stopped.
  void content(const StreamBase::DrawSource& source, const std::optional<StreamBase::Crop>& crop,
               std::int64_t width, std::int64_t height, bool seeThroughBlack, ContentDone done);
  // The same drawn at once on the caller's thread (never the render thread).
  Platform::PixelBuffer::Ref renderContent(const StreamBase::DrawSource& source,
                                           const std::optional<StreamBase::Crop>& crop,
                                           std::int64_t width, std::int64_t height,
                                           bool seeThroughBlack);

  // Drops everything kept for the input.
  void forget(const StreamBase::InputKey& input);
  std::optional<double> measuredRate(const StreamBase::InputKey& input) const;
  std::optional<StreamBase::PixelSize> pictureSize(const StreamBase::InputKey& input) const;

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) override;
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey& from) override;
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey& from) override;
  void blank(bool blanked, const StreamBase::InputKey& from) override;

 private:
  // One attached sink. `held` is touched only by the thread that draws its target.
  struct SinkEntry {
    std::uint64_t id;
    double presentAfter;
    Sink send;
    std::vector<StreamBase::VideoFrame> held;  // waiting for their time, oldest first
  };
  using SinkList = std::vector<std::shared_ptr<SinkEntry>>;

  // One render target in use. `plan`, `sinks` and the mutexes guard themselves; `memory`,
  // the scratches, `composed`, `last` and `pool` belong to whoever holds `drawing`; the rest is
  // guarded by the shared lock.
  struct Target {
    Target(StreamBase::RenderTarget id, std::int64_t width);

    const StreamBase::RenderTarget id;
    Platform::PlanSwap<StreamBase::RenderPlan> plan{StreamBase::RenderPlan{}};
    Platform::PlanSwap<SinkList> sinks{SinkList{}};
    std::mutex drawing;
    std::mutex adopting;   // orders adoptions by plan number; never taken by the render thread
    std::mutex attaching;  // orders changes of the sink list; never taken by the render thread

    LayerMemory memory;
    ComposeScratch composeScratch;
    DrawScratch drawScratch;
    Composer::Composed composed;  // its storage is reused from draw to draw
    std::optional<StreamBase::VideoFrame> last;
    std::optional<FramePool> pool;

    std::size_t sinkCount = 0;
    std::int64_t width;
    bool dirty = true;
    bool moving = false;
    std::optional<std::int64_t> drawnAt;
    std::int64_t asked = 0;
    std::int64_t adopted = 0;
  };

  // The result of drawing one target once.
  struct Drawn {
    StreamBase::VideoFrame frame;
    bool fresh;   // a new picture was drawn
    bool empty;   // the pool gave no picture
    bool fading;  // the list had a dissolving side
    double gpu;   // the drawing's processor seconds, 0 when nothing was drawn
  };

  struct Tick {
    std::int64_t n;
    Platform::MediaTime time;
  };

  struct ContentJob {
    StreamBase::DrawSource source;
    std::optional<StreamBase::Crop> crop;
    std::int64_t width;
    std::int64_t height;
    bool seeThroughBlack;
    ContentDone done;
  };

  // A preview thread of one start, woken by its own semaphore; it ends once it is no longer
  // the renderer's current one.
  struct Previewer {
    std::counting_semaphore<> wake{0};
    std::atomic<bool> ended{false};
    std::thread thread;
  };

  // When and how the render thread next asks for real-time scheduling after a refusal.
  struct Promotion {
    std::optional<Platform::MediaTime> due;  // none: at the next tick
    double wait = 0;                         // the wait after the next refusal
    int loggedRefusal = 0;                   // the reason last logged, 0 after a grant
  };

  struct Shared {
    std::vector<std::shared_ptr<Target>> targets;  // in creation order, live first
    std::shared_ptr<Target> next;
    std::uint64_t tokens = 0;
    RenderStats stats;  // the counters; the computed fields are filled by `stats()`
    TimeWindow window;
    TimeWindow fades;
    bool promoted = false;
    Promotion promotion;
    bool previewBusy = false;
    Shedding shedding;
    std::optional<Tick> lastTick;
    std::optional<Platform::MediaTime> epoch;
    bool running = false;
    bool inlinePreviews = false;
    std::optional<Tick> preview;
    std::vector<ContentJob> jobs;
    Previewer* previewer = nullptr;
  };

  // The ticker's handle on the renderer: ticks after the renderer is gone do nothing, and the
  // renderer's destructor waits for a tick in progress.
  struct Life {
    explicit Life(Renderer* owner) : renderer(owner) {}
    std::mutex ticking;
    Renderer* renderer;
  };

  // What one preview pass draws; kept between passes so its storage is reused.
  struct PassWork {
    std::shared_ptr<Target> next;
    std::vector<std::shared_ptr<Target>> moving;
    std::shared_ptr<Target> still;
    std::optional<ContentJob> job;
    DrawScratch thumbnail;
  };

  // Frame work.
  void tick(std::int64_t n, Platform::MediaTime time);
  void promote(Platform::MediaTime time);
  StreamBase::FrameTime frameTime(Platform::MediaTime at) const;
  Drawn draw(Target& target, Platform::MediaTime time);
  Platform::PixelBuffer::Ref buffer(Target& target);
  Platform::PixelBuffer::Ref spare(const Target& target) const;
  void deliver(const StreamBase::VideoFrame& frame, Target& target, Platform::MediaTime time);
  void noteFallback(bool fell);

  // Plans and targets.
  std::shared_ptr<Target> target(const StreamBase::RenderTarget& id);
  std::shared_ptr<Target> find(const StreamBase::RenderTarget& id) const;  // under the lock
  void adopt(Target& target, std::int64_t number, const StreamBase::RenderPlan& plan);
  void warm(const StreamBase::RenderPlan& plan, const StreamBase::RenderTarget& id);
  static std::size_t shape(const StreamBase::RenderPlan& plan);
  int stillInterval(int level) const;

  // Previews and thumbnails.
  void previewLoop(Previewer& me);
  void runPreview();
  void previewPass(std::int64_t n, Platform::MediaTime time);
  Platform::PixelBuffer::Ref drawContent(const ContentJob& job, DrawScratch& scratch);

  const StreamBase::CanvasSize canvas_;
  const StreamBase::FrameCadence cadence_;
  const std::shared_ptr<StreamBase::Ticker> ticker_;
  const std::shared_ptr<DrawBackend> backend_;
  const std::shared_ptr<StreamBase::GraphicDrawer> drawer_;
  const Settings settings_;
  const RenderClock clock_;
  const Platform::RealTimePolicy::Scheduler scheduler_;
  const Platform::Logger log_;
  // Set first when the renderer goes; queued work that finds it set does nothing.
  std::atomic<bool> closing_{false};

  const std::shared_ptr<FrameStore> store_;
  const std::shared_ptr<GraphicCache> cache_;
  const Composer composer_;
  const FramePool programme_;
  const StreamBase::VideoFrame black_;
  const std::shared_ptr<Target> live_;
  // Used only for warm-up draws, on the graphics queue; none when it could not be made.
  const Platform::PixelBuffer::Ref scratch_;
  // Shapes already drawn once into `scratch_`, and the warm-up's working memory; touched only
  // on the graphics queue.
  std::unordered_set<std::size_t> warmedShapes_;
  ComposeScratch warmCompose_;
  DrawScratch warmDraw_;
  // The working memory of thumbnails drawn on `thumbnails_` while stopped; touched only there.
  DrawScratch queuedThumbnail_;
  Platform::PlanSwap<std::function<void(bool)>> whenFallbackChanges_{std::function<void(bool)>{}};

  mutable Platform::UnfairLock lock_;
  Shared shared_;
  PassWork passWork_;  // touched only by the thread running a preview pass

  const std::shared_ptr<Life> life_;
  std::mutex previewersMutex_;  // control side only
  std::vector<std::unique_ptr<Previewer>> previewers_;
  // Last: they go first, finishing or dropping their work while everything else is there.
  std::unique_ptr<Platform::SerialQueue> deadlines_;
  std::unique_ptr<Platform::SerialQueue> thumbnails_;
};

}  // namespace RenderKit

template <>
struct std::hash<RenderKit::Renderer::Token> {
  std::size_t operator()(const RenderKit::Renderer::Token& token) const noexcept;
};
