#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "InputKit/Runtime/ProcessSoundSystem.h"
#include "Platform/Dispatch/MainQueue.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"

namespace InputKit {

// Decides, for all web pages at once, whose sound goes into the mix: one page at a time. The
// chosen page's browser is tapped (its streams taken into the engine's ring of the page's key,
// and heard nowhere else) and, once the tap has settled, unmuted; every other page stays muted.
// A page is taken when it plays and is heard (on air, or heard on this computer), or merely
// seen while no page holds the sound; it is let go, muted at once and its tap ended after the
// settling delay, when it is neither heard nor seen. Main queue only.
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

  // A started tap on the browser's sound, or none (said in the log).
  std::unique_ptr<ProcessTapping> take(const StreamBase::InputKey& key, pid_t process);
  void hear(const StreamBase::InputKey& key);
  void stopLeaving();

  const std::shared_ptr<SoundKit::SoundEngine> engine_;
  const std::shared_ptr<ProcessSoundSystem> system_;
  Platform::MainQueue& main_;
  const double settle_;
  std::optional<Taken> taken_;
  std::optional<Leaving> leaving_;
  Platform::ScheduledWork unmuting_;
  std::optional<StreamBase::SourceID> heardHere_;
};

}  // namespace InputKit
