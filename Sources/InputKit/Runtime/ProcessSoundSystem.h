#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "InputKit/Runtime/ProcessTapping.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/InputKey.h"

namespace InputKit {

// The sound of other programs: which of them belong to an application, whether they play, and
// taps on them. A program's sound is reached through its process objects, numbers the system
// gives them.
class ProcessSoundSystem {
 public:
  virtual ~ProcessSoundSystem() = default;

  // The process objects of the application with that id (its helpers included), ascending.
  virtual std::vector<std::uint32_t> processes(const std::string& appID) const = 0;
  // The process objects through which the program with that process id, or any process below
  // it, plays sound (a web page's browser), ascending; none when it plays through none.
  virtual std::vector<std::uint32_t> webKitSound(pid_t process) const = 0;
  // Whether any of them plays.
  virtual bool isPlaying(const std::vector<std::uint32_t>& processes) const = 0;
  // Mutes (true) or unmutes every stream those processes play now.
  virtual void mute(const std::vector<std::uint32_t>& processes, bool muted) const = 0;
  // A tap on exactly those processes into the engine's ring for the key, built but not yet
  // started. `mutes`: their sound is no longer heard on this computer while tapped.
  virtual tl::expected<std::unique_ptr<ProcessTapping>, ProcessTapRefusal> tap(
      const std::vector<std::uint32_t>& processes, bool mutes, const std::string& name,
      const StreamBase::InputKey& key, std::shared_ptr<SoundKit::SoundEngine> engine) = 0;
};

}  // namespace InputKit
