/*
 * Grabs a screen at a fixed pace, scales and colour-corrects the pictures that changed, and hands
 * them to a sink. `open` builds the source in locals, a portal stream on Wayland or a direct grab
 * otherwise, and moves it into the members only once it has opened. It then queues `capture`,
 * which occupies the serial queue and calls `tick` until `stopping_` is set or a grab fails.
 * `close` sets that flag first and then waits on the same queue, so the members are released only
 * after the loop has left them.
 */
#include "InputKit/Adapters/Screen/ScreenDriver.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "InputKit/Contract/Pictures.h"
#include "Platform/Capture/Screen/Displays.h"
#include "Platform/Capture/Screen/WaylandOutputs.h"
#include "Platform/Time/AbsoluteSleep.h"
#include "Platform/Time/HostClock.h"

namespace InputKit {

namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

std::int64_t nanosecondsOf(const Platform::MediaTime& time) {
  return time.convertedRoundingDown(Platform::MediaTime::nanosecondTimescale).value;
}

}  // namespace

ScreenDriver::ScreenDriver(ScreenConfig screen, StreamBase::CanvasSize canvas, std::string display)
    : screen_(std::move(screen)),
      canvas_(canvas),
      display_(std::move(display)),
      frames_("input.screen.frames", Platform::QualityOfService::userInteractive) {}

ScreenDriver::~ScreenDriver() { close(); }

ScreenDriver::Size ScreenDriver::captureSize(std::int64_t width, std::int64_t height,
                                             const StreamBase::CanvasSize& canvas) {
  // Clearing the lowest bit rounds a side down to even: 607 becomes 606, and 1 becomes 0, which
  // the lower bound lifts to 2.
  const Pictures::Fitted fitted =
      Pictures::fit({static_cast<double>(width), static_cast<double>(height)}, canvas);
  // Halved chroma needs even sides; a side of 1 made even would be none at all.
  return {std::max<std::int64_t>(2, fitted.width & ~std::int64_t{1}),
          std::max<std::int64_t>(2, fitted.height & ~std::int64_t{1})};
}

std::optional<std::string> ScreenDriver::open(const StreamBase::InputKey& key,
                                              std::shared_ptr<StreamBase::InputSink> sink) {
  // Ends a capture still running, so its loop has left the queue before the new one is set up.
  close();
  const std::vector<Platform::Displays::Display> online = Platform::Displays(display_).online();
  const Platform::Displays::Display* display = Platform::Displays::find(online, screen_.displayID);
  if (display == nullptr) return screen_.displayName + " is not connected.";
  std::unique_ptr<Platform::ScreenGrab> grab;
  std::unique_ptr<Platform::ScreenCastSession> cast;
  std::unique_ptr<Platform::PipeWireScreenStream> stream;
  Size size = captureSize(display->width, display->height, canvas_);
  if (Platform::screensOnWayland(display_)) {
    auto started = Platform::ScreenCastSession::start(tokens_.read(screen_.displayID));
    if (!started) return refused();
    cast = std::move(*started);
    // The grant the old token gave is spent once a new one comes.
    tokens_.keep(screen_.displayID, cast->restoreToken());
    const Platform::ScreenCastSession::Stream& chosen = cast->stream();
    // The portal may choose another monitor than the configured one, so its size wins; without a
    // usable size the display's own stays.
    if (chosen.width > 0 && chosen.height > 0) {
      size = captureSize(chosen.width, chosen.height, canvas_);
    }
    auto opened = Platform::PipeWireScreenStream::open(cast->takePipeWire(), chosen.node);
    if (!opened) return screen_.displayName + " cannot be shown.";
    stream = std::move(*opened);
  } else {
    auto opened = Platform::ScreenGrab::open(display_, *display);
    if (!opened) return screen_.displayName + " cannot be shown.";
    grab = std::move(*opened);
  }
  auto scaler = std::make_unique<Platform::ScreenScaler>(size.width, size.height);
  // Runs on the queue, so the members change hands there before the capture job queued below first
  // reads them.
  frames_.sync([&] {
    sink_ = std::move(sink);
    key_ = key;
    grab_ = std::move(grab);
    stream_ = std::move(stream);
    cast_ = std::move(cast);
    scaler_ = std::move(scaler);
  });
  {
    // Cleared before the loop is queued, so a problem the new capture reports is not wiped.
    std::lock_guard lock(lock_);
    problem_.reset();
  }
  // Must be false before `capture` is queued, or the loop would end without a picture.
  stopping_ = false;
  capturing_ = true;
  frames_.async([this] { capture(); });
  return std::nullopt;
}

void ScreenDriver::close() {
  if (!capturing_) return;
  stopping_ = true;
  // Waits behind the capture job, which notices the flag after at most the tick and sleep it is
  // in. Were the flag not set first, this would wait for as long as the grabs succeed.
  frames_.sync([this] {
    sink_.reset();
    key_.reset();
    grab_.reset();
    stream_.reset();
    cast_.reset();
    scaler_.reset();
  });
  capturing_ = false;
}

std::optional<std::string> ScreenDriver::problem() const {
  std::lock_guard lock(lock_);
  return problem_;
}

void ScreenDriver::capture() {
  const std::int64_t start = nanosecondsOf(Platform::HostClock::now());
  std::int64_t frame = 0;
  while (!stopping_ && tick()) {
    // Frames slept through are skipped, never made up.
    const std::int64_t now = nanosecondsOf(Platform::HostClock::now());
    // Each time is worked out from `start`, so rounding does not add up. At 100 ms the slot is 0.1
    // s * 30 + 1 = 4, due at 133,333,333 ns. Waking exactly at slot 1, 33,333,333 ns, rounds down
    // to slot 1 again, so `frame + 1` moves it on to 2.
    frame = std::max(frame + 1, (now - start) * framesPerSecond / nanosecondsPerSecond + 1);
    Platform::sleepUntil(
        Platform::MediaTime::make(start + frame * nanosecondsPerSecond / framesPerSecond,
                                  Platform::MediaTime::nanosecondTimescale));
  }
}

std::string ScreenDriver::refused() const {
  return screen_.displayName +
         " cannot be shown. If the desktop asked whether to share the screen, allow Tessary to "
         "share it.";
}

bool ScreenDriver::tick() {
  // Read before the grab, so the time spent grabbing and scaling does not push the stamp later.
  const Platform::MediaTime taken = Platform::HostClock::now();
  const auto picture = stream_ ? stream_->grab() : grab_->grab();
  // Returning false ends the loop, but `capturing_` stays true, so `close` still releases the
  // source.
  if (!picture) {
    std::lock_guard lock(lock_);
    problem_ = screen_.displayName + " stopped being shown.";
    return false;
  }
  deliveries_.raise(1);
  if (!picture->changed) return true;
  Platform::PixelBuffer::Ref scaled = scaler_->convert(*picture);
  // A picture that cannot be scaled or corrected is skipped and the loop goes on.
  if (!scaled) return true;
  Platform::PixelBuffer::Ref fixed = colour_.rec709(scaled);
  if (!fixed) return true;
  sink_->video({std::move(fixed), order_.stamp(taken)}, *key_);
  return true;
}

}  // namespace InputKit
