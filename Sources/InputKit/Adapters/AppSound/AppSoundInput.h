#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "InputKit/Adapters/AppSound/AppSoundRules.h"
#include "InputKit/Contract/AppSoundConfig.h"
#include "InputKit/Contract/PolledInput.h"
#include "InputKit/Runtime/ProcessSoundSystem.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace InputKit {

// The sound one application plays, as a source: once a second it looks for the application's
// sound processes, keeps a tap on exactly those (a new one when a helper comes or goes, none
// once the application has gone), and tells the state of its sound as the input's health. The
// sound goes straight into the engine's ring for the key; the input sends no pictures.
class AppSoundInput final : public PolledInput {
 public:
  static constexpr double checkEvery = 1;

  // The queue is "input.appsound.<id>.<revision>". Without a `poll` period the input is checked
  // only at its start and when `step` is called; the uptime is the host clock's unless another
  // is given.
  static std::shared_ptr<AppSoundInput> make(const StreamBase::InputKey& key, AppSoundConfig app,
                                             std::shared_ptr<ProcessSoundSystem> system,
                                             std::shared_ptr<SoundKit::SoundEngine> engine,
                                             std::optional<double> poll = checkEvery,
                                             Uptime uptime = {});
  StreamBase::InputTraits traits() const override;

 private:
  struct Tap {
    std::vector<std::uint32_t> processes;
    std::unique_ptr<ProcessTapping> tapping;
  };

  AppSoundInput(const StreamBase::InputKey& key, AppSoundConfig app,
                std::shared_ptr<ProcessSoundSystem> system,
                std::shared_ptr<SoundKit::SoundEngine> engine, std::optional<double> poll,
                Uptime uptime);

  void check(double at) override;
  void reset() override;
  // Makes and starts a tap on the processes in place of the one running; false when that
  // failed and the failure was said.
  bool retap(const std::vector<std::uint32_t>& processes);
  void untap();

  const AppSoundConfig app_;
  const std::shared_ptr<ProcessSoundSystem> system_;
  const std::shared_ptr<SoundKit::SoundEngine> engine_;

  // Touched only on the queue.
  std::optional<Tap> tap_;
  std::int64_t heard_ = 0;
  AppSoundRules::Watch watch_;
};

}  // namespace InputKit
