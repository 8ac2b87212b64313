#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Adapters/NDI/NDIArrival.h"
#include "InputKit/Adapters/NDI/NDIClock.h"
#include "InputKit/Adapters/NDI/NDIPictures.h"
#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "InputKit/Contract/Blankable.h"
#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/StampOrder.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/VideoFrame.h"

namespace SoundKit {
class SoundEngine;
class SoundRing;
}  // namespace SoundKit

namespace InputKit {

class DeliveredSink;

// One NDI source as an input. A thread of its own ("input.ndi.<id>.<revision>") opens a receiver
// (tried again every 2 s while it cannot), takes frames with a 100 ms time-out, copies pictures
// into pooled 'BGRA' buffers, writes sound straight into the engine's ring for the key, watches
// the sender's connections and arrivals to tell its health, and holds back a picture that stays
// black: a black start is hidden at once, a picture that turns black after `blackDelay`.
// Pictures leave through a newest-picture hand-off ("input.ndi.delivery.<id>.<revision>"), so a
// slow consumer never holds the receiver back. Stamps map the sender's clock onto the host
// clock (`NDIClock`).
class NDIInput final : public Input,
                       public Blankable,
                       public std::enable_shared_from_this<NDIInput> {
 public:
  // The local clock pictures and sound are stamped on.
  using Now = std::function<Platform::MediaTime()>;
  // Seconds on a clock that never goes back, for every time the input compares.
  using Uptime = std::function<double()>;

  static constexpr int captureTimeoutMs = 100;
  static constexpr double idle = 0.1;
  static constexpr double openEvery = 2;
  static constexpr double notOnNetworkAfter = 5;
  static constexpr double disconnectedFor = 1;

  // `opaque`: pictures are made fully opaque and never hidden for black (a switcher's program).
  // The sound engine may be none; the sound is then not taken. The clocks are the host clock's
  // unless others are given.
  static std::shared_ptr<NDIInput> make(const StreamBase::InputKey& key, std::string source,
                                        NDIRuntime runtime,
                                        std::shared_ptr<SoundKit::SoundEngine> engine, bool opaque,
                                        Now now = {}, Uptime uptime = {});
  ~NDIInput() override;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;

  bool isHiddenForBlack() const override;
  void showAnyway() override;

  const std::string& source() const { return source_; }
  bool opaque() const { return opaque_; }
  const NDIRuntime& runtime() const { return runtime_; }

 private:
  struct Held {
    StreamBase::VideoFrame picture;
    double since;
  };

  NDIInput(const StreamBase::InputKey& key, std::string source, NDIRuntime runtime,
           std::shared_ptr<SoundKit::SoundEngine> engine, bool opaque, Now now, Uptime uptime);

  bool running();
  void receive();
  void pass();
  void take(const NDIArrival::Video& video);
  void take(const NDIArrival::Audio& audio);
  void look(double at, int connections);
  void lose();
  void show(const StreamBase::VideoFrame& picture);
  void hide();
  void finish();
  void tell(const StreamBase::InputHealth& health);

  const StreamBase::InputKey key_;
  const std::string source_;
  const NDIRuntime runtime_;
  const std::shared_ptr<SoundKit::SoundEngine> engine_;
  const bool opaque_;
  const Now now_;
  const Uptime uptime_;

  struct State {
    bool running = false;
    bool threadAlive = false;
    std::vector<Done> stopped;  // who waits for the thread to end
    std::shared_ptr<DeliveredSink> delivery;
  };
  std::mutex stateLock_;
  State state_;

  struct Hiding {
    bool hidden = false;
    bool forced = false;
  };
  mutable Platform::UnfairLock hidingLock_;
  Hiding hiding_;

  // The receive thread's own; set up by `start` before the thread begins.
  std::shared_ptr<StreamBase::InputSink> sink_;
  std::shared_ptr<NDIReceiving> receiver_;
  HealthSaid said_;
  StampOrder order_;
  NDIPictures pictures_;
  std::shared_ptr<SoundKit::SoundRing> ring_;
  NDIClock clock_;
  double startedAt_ = 0;
  double openedAt_;
  std::optional<double> lastArrival_;
  std::optional<double> disconnectedSince_;
  bool hadConnection_ = false;
  bool fresh_ = true;
  std::optional<Held> held_;
};

}  // namespace InputKit
