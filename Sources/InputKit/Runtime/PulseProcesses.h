#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "InputKit/Runtime/ProcessSoundSystem.h"

namespace InputKit {

// Programs' sound on the sound server: a process object is a client of the server, and an
// application's id is its client's "application.id", else its "application.process.binary".
// The clients of this program, and of the web-page browsers it started (each with every
// process below it), are never among an application's processes. A client plays while one of
// its streams is not paused. Every call asks the server afresh.
class PulseProcesses final : public ProcessSoundSystem {
 public:
  // The browsers' process ids as they are now.
  using Browsers = std::function<std::vector<pid_t>()>;

  // The server to reach, such as "unix:/run/…/native"; empty for the session's own.
  explicit PulseProcesses(std::string server = {}, Browsers browsers = {})
      : server_(std::move(server)), browsers_(std::move(browsers)) {}

  std::vector<std::uint32_t> processes(const std::string& appID) const override;
  std::vector<std::uint32_t> webKitSound(pid_t process) const override;
  bool isPlaying(const std::vector<std::uint32_t>& processes) const override;
  void mute(const std::vector<std::uint32_t>& processes, bool muted) const override;
  tl::expected<std::unique_ptr<ProcessTapping>, ProcessTapRefusal> tap(
      const std::vector<std::uint32_t>& processes, bool mutes, const std::string& name,
      const StreamBase::InputKey& key, std::shared_ptr<SoundKit::SoundEngine> engine) override;

 private:
  std::string server_;
  Browsers browsers_;
};

}  // namespace InputKit
