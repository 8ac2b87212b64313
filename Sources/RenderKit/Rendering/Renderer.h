#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/Power/ThermalState.h"
#include "Platform/Time/MediaTime.h"
#include "Platform/Time/RealTimePolicy.h"
#include "RenderKit/Drawing/DrawBackend.h"
#include "RenderKit/Rendering/RenderClock.h"
#include "RenderKit/Rendering/RenderStats.h"
#include "RenderKit/Rendering/RendererSettings.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Crop.h"
#include "StreamBase/DrawSource.h"
#include "StreamBase/FrameCadence.h"
#include "StreamBase/GraphicDrawer.h"
#include "StreamBase/InputSink.h"
#include "StreamBase/PixelSize.h"
#include "StreamBase/RenderPlan.h"
#include "StreamBase/RenderTarget.h"
#include "StreamBase/Ticker.h"
#include "StreamBase/Values/Describe.h"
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
// tick and every hand-over to sinks are marked real-time sections; the picture comes from a
// pool with a fixed limit (when it runs dry the last picture is shown again); plans and sink
// lists are read through plan swaps; graphics the live picture lacks are asked for through a
// preallocated ring, and the lines it has to log (the shed level, the fallback, the outcome of
// asking for real-time scheduling) go through a lock-free line queue. The only locks it takes
// are small ones held for a few words of bookkeeping; a draw of the live target asked for from
// another thread (`render`) draws with working memory of its own and never makes a tick wait.
//
// Its parts — the frame clock, the live loop, drawing one target, delivery with the delayed
// sinks' queues, the preview passes, thumbnails, the plan hand-over, real-time promotion, the
// statistics and shedding, the targets — each keep their own state; no lock is held while a
// sink or callback is called.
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
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("id", &Token::id), field("target", &Token::target));
    }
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
  // The live target is drawn with working memory of its own, so that it never holds up a
  // tick; noticing the fallback is left to the ticks.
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
  struct Parts;
  struct Life;

  const StreamBase::CanvasSize canvas_;
  const StreamBase::FrameCadence cadence_;
  const std::unique_ptr<Parts> parts_;
  const std::shared_ptr<Life> life_;
};

}  // namespace RenderKit
