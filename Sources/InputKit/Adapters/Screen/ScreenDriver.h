#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Contract/ColourFix.h"
#include "InputKit/Contract/DeviceDriver.h"
#include "InputKit/Contract/ScreenConfig.h"
#include "InputKit/Contract/StampOrder.h"
#include "Platform/Capture/Screen/PipeWireScreenStream.h"
#include "Platform/Capture/Screen/ScreenCastPortal.h"
#include "Platform/Capture/Screen/ScreenCastTokens.h"
#include "Platform/Capture/Screen/ScreenGrab.h"
#include "Platform/Capture/Screen/ScreenScaler.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "StreamBase/CanvasSize.h"

namespace InputKit {

// The driver of a screen source: takes the picture of one X11 output thirty times a second on
// its thread "input.screen.frames", pointer included, scaled into the canvas as '420v' BT.709,
// and hands each changed picture to the sink with a rising host time. A picture that shows no
// change is counted as delivered and not sent. This program's own windows are left out.
//
// In a Wayland session the picture comes from the desktop's screen-cast portal over PipeWire
// instead, and the desktop chooses the monitor: the configured display must be there, but the
// portal's choice stands. Its grant is kept by restore token (where the portal gives one) so
// that the source opens again without the desktop asking. A portal's cast of a monitor shows
// every window on it, this program's own included.
class ScreenDriver final : public DeviceDriver {
 public:
  static constexpr std::int64_t framesPerSecond = 30;

  struct Size {
    std::int64_t width;
    std::int64_t height;
    bool operator==(const Size&) const = default;
  };

  // `display` names the X server (":1"); empty for the session's own.
  ScreenDriver(ScreenConfig screen, StreamBase::CanvasSize canvas, std::string display = {});
  ~ScreenDriver() override;

  // The size a display is captured at: fitted into the canvas, each side made even and at
  // least 2.
  static Size captureSize(std::int64_t width, std::int64_t height,
                          const StreamBase::CanvasSize& canvas);

  std::optional<std::string> open(const StreamBase::InputKey& key,
                                  std::shared_ptr<StreamBase::InputSink> sink) override;
  void close() override;
  const Platform::AtomicCount& deliveries() const override { return deliveries_; }
  std::optional<std::string> problem() const override;

 private:
  void capture();
  bool tick();
  // The sentence for a screen the desktop would not share, or did not answer for.
  std::string refused() const;

  const ScreenConfig screen_;
  const StreamBase::CanvasSize canvas_;
  const std::string display_;
  const Platform::ScreenCastTokens tokens_;
  Platform::AtomicCount deliveries_;

  mutable Platform::UnfairLock lock_;
  std::optional<std::string> problem_;  // behind the lock

  // The frames thread's own while it captures.
  std::shared_ptr<StreamBase::InputSink> sink_;
  std::optional<StreamBase::InputKey> key_;
  std::unique_ptr<Platform::ScreenGrab> grab_;              // on X11
  std::unique_ptr<Platform::ScreenCastSession> cast_;       // on Wayland
  std::unique_ptr<Platform::PipeWireScreenStream> stream_;  // on Wayland
  std::unique_ptr<Platform::ScreenScaler> scaler_;
  ColourFix colour_;
  StampOrder order_;

  std::atomic<bool> stopping_{false};
  bool capturing_ = false;        // on the caller's side
  Platform::SerialQueue frames_;  // last: its thread ends before what it uses
};

}  // namespace InputKit
