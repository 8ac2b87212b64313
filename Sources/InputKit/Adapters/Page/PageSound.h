#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "InputKit/Runtime/ProcessSoundSystem.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"

namespace InputKit {

// Decides, for all web pages at once, whose sound goes into the mix: one page at a time. The
// chosen page's browser is tapped (its streams taken into the engine's ring of the page's key,
// and heard nowhere else) and, once the tap has settled, unmuted; every other page stays muted.
// A page is taken when it plays and is heard (on air, or heard on this computer), or merely
// seen while no page holds the sound; it is let go, muted at once and its tap ended after the
// settling delay, when it is neither heard nor seen. Main queue only; the sound server is
// asked on a queue of its own, whose answers come back to the main queue.
class PageSound {
 public:
  // Mutes (true) or unmutes (false) one page's sound.
  using Mute = std::function<void(bool muted)>;

  PageSound(std::shared_ptr<SoundKit::SoundEngine> engine,
            std::shared_ptr<ProcessSoundSystem> system, Platform::MainQueue& main,
            double settle = 0.2);
  ~PageSound();
  PageSound(const PageSound&) = delete;
  PageSound& operator=(const PageSound&) = delete;

  // The web page source heard on this computer even off air; none for none.
  const std::optional<StreamBase::SourceID>& heardHere() const { return heardHere_; }
  void setHeardHere(std::optional<StreamBase::SourceID> source) { heardHere_ = std::move(source); }

  // Follows one page's state; `process` is its browser's, none while it has none.
  void update(const StreamBase::InputKey& key, bool onAir, bool seen, bool playing,
              std::optional<pid_t> process, Mute mute);
  // Lets the page go when it holds the sound.
  void release(const StreamBase::InputKey& key);

  // The page whose sound is taken now, none for none; and whether a let-go tap still runs.
  std::optional<StreamBase::InputKey> taken() const;
  bool isLeaving() const { return leaving_.has_value(); }
  // Whether a tap is being started or stopped off the main queue.
  bool hasCallsUnderWay() const { return starting_ > 0 || stopping_ > 0; }

 private:
  struct Taken {
    StreamBase::InputKey key;
    std::unique_ptr<ProcessTapping> tap;
    Mute mute;
    bool onAir = false;
  };
  struct Leaving {
    Taken taken;
    Platform::ScheduledWork stop;
  };
  // A tap being started for a page, which takes the sound once it runs unless it is no longer
  // wanted by then.
  struct Taking {
    StreamBase::InputKey key;
    Mute mute;
    bool onAir = false;
    std::uint64_t number = 0;
  };

  void take(const StreamBase::InputKey& key, pid_t process, Mute mute, bool heard);
  void took(std::uint64_t number, const StreamBase::InputKey& key,
            std::unique_ptr<ProcessTapping> tap);
  void hear(const StreamBase::InputKey& key);
  void stopLeaving();
  // Stops the tap off the main queue; its ring goes after, unless the page holds the sound
  // again by then.
  void stopTap(const StreamBase::InputKey& key, std::unique_ptr<ProcessTapping> tap);
  bool holds(const StreamBase::InputKey& key) const;

  const std::shared_ptr<SoundKit::SoundEngine> engine_;
  const std::shared_ptr<ProcessSoundSystem> system_;
  Platform::MainQueue& main_;
  const double settle_;
  std::optional<Taken> taken_;
  std::optional<Taking> taking_;
  std::uint64_t takes_ = 0;
  int starting_ = 0;
  int stopping_ = 0;
  std::optional<Leaving> leaving_;
  Platform::ScheduledWork unmuting_;
  std::optional<StreamBase::SourceID> heardHere_;
  // Held weakly by the answers that come back to the main queue: they find it gone once it is.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::unique_ptr<Platform::SerialQueue> calls_;
};

}  // namespace InputKit
