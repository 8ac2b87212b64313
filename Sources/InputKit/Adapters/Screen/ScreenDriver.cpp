#include "InputKit/Adapters/Screen/ScreenDriver.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "InputKit/Contract/Pictures.h"
#include "Platform/Capture/Screen/Displays.h"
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
  const Pictures::Fitted fitted =
      Pictures::fit({static_cast<double>(width), static_cast<double>(height)}, canvas);
  // Halved chroma needs even sides; a side of 1 made even would be none at all.
  return {std::max<std::int64_t>(2, fitted.width & ~std::int64_t{1}),
          std::max<std::int64_t>(2, fitted.height & ~std::int64_t{1})};
}

std::optional<std::string> ScreenDriver::open(const StreamBase::InputKey& key,
                                              std::shared_ptr<StreamBase::InputSink> sink) {
  close();
  const std::vector<Platform::Displays::Display> online = Platform::Displays(display_).online();
  const Platform::Displays::Display* display = Platform::Displays::find(online, screen_.displayID);
  if (display == nullptr) return screen_.displayName + " is not connected.";
  auto grab = Platform::ScreenGrab::open(display_, *display);
  if (!grab) return screen_.displayName + " cannot be shown.";
  const Size size = captureSize(display->width, display->height, canvas_);
  auto scaler = std::make_unique<Platform::ScreenScaler>(size.width, size.height);
  frames_.sync([&] {
    sink_ = std::move(sink);
    key_ = key;
    grab_ = std::move(*grab);
    scaler_ = std::move(scaler);
  });
  {
    std::lock_guard lock(lock_);
    problem_.reset();
  }
  stopping_ = false;
  capturing_ = true;
  frames_.async([this] { capture(); });
  return std::nullopt;
}

void ScreenDriver::close() {
  if (!capturing_) return;
  stopping_ = true;
  frames_.sync([this] {
    sink_.reset();
    key_.reset();
    grab_.reset();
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
    frame = std::max(frame + 1, (now - start) * framesPerSecond / nanosecondsPerSecond + 1);
    Platform::sleepUntil(
        Platform::MediaTime::make(start + frame * nanosecondsPerSecond / framesPerSecond,
                                  Platform::MediaTime::nanosecondTimescale));
  }
}

bool ScreenDriver::tick() {
  const Platform::MediaTime taken = Platform::HostClock::now();
  const auto picture = grab_->grab();
  if (!picture) {
    std::lock_guard lock(lock_);
    problem_ = screen_.displayName + " stopped being shown.";
    return false;
  }
  deliveries_.raise(1);
  if (!picture->changed) return true;
  Platform::PixelBuffer::Ref scaled = scaler_->convert(*picture);
  if (!scaled) return true;
  Platform::PixelBuffer::Ref fixed = colour_.rec709(scaled);
  if (!fixed) return true;
  sink_->video({std::move(fixed), order_.stamp(taken)}, *key_);
  return true;
}

}  // namespace InputKit
