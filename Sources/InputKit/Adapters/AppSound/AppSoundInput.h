#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "InputKit/Adapters/AppSound/AppSoundRules.h"
#include "InputKit/Contract/AppSoundConfig.h"
#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Runtime/ProcessSoundSystem.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace InputKit {

// The sound one application plays, as a source: once a second it looks for the application's
// sound processes, keeps a tap on exactly those (a new one when a helper comes or goes, none
// once the application has gone), and tells the state of its sound as the input's health. The
// sound goes straight into the engine's ring for the key; the input sends no pictures.
class AppSoundInput final : public Input, public std::enable_shared_from_this<AppSoundInput> {
 public:
  // Seconds on a clock that never goes back.
  using Uptime = std::function<double()>;

  static constexpr double checkEvery = 1;

  // The queue is "input.appsound.<id>.<revision>". Without a `poll` period the input is checked
  // only at its start and when `step` is called; the uptime is the host clock's unless another
  // is given.
  static std::shared_ptr<AppSoundInput> make(const StreamBase::InputKey& key, AppSoundConfig app,
                                             std::shared_ptr<ProcessSoundSystem> system,
                                             std::shared_ptr<SoundKit::SoundEngine> engine,
                                             std::optional<double> poll = checkEvery,
                                             Uptime uptime = {});
  ~AppSoundInput() override;

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override;
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;

  // One check at uptime `at`; on the input's queue only.
  void step(double at);
  Platform::SerialQueue& queue() { return *queue_; }

 private:
  struct Tap {
    std::vector<std::uint32_t> processes;
    std::unique_ptr<ProcessTapping> tapping;
  };

  AppSoundInput(const StreamBase::InputKey& key, AppSoundConfig app,
                std::shared_ptr<ProcessSoundSystem> system,
                std::shared_ptr<SoundKit::SoundEngine> engine, std::optional<double> poll,
                Uptime uptime);

  void begin(std::shared_ptr<StreamBase::InputSink> sink);
  void end();
  // Makes and starts a tap on the processes in place of the one running; false when that
  // failed and the failure was said.
  bool retap(const std::vector<std::uint32_t>& processes);
  void untap();
  void tell(const StreamBase::InputHealth& health);

  const StreamBase::InputKey key_;
  const AppSoundConfig app_;
  const std::shared_ptr<ProcessSoundSystem> system_;
  const std::shared_ptr<SoundKit::SoundEngine> engine_;
  const std::optional<double> poll_;
  const Uptime uptime_;
  std::unique_ptr<Platform::SerialQueue> queue_;

  // Touched only on the queue.
  std::shared_ptr<StreamBase::InputSink> sink_;
  Platform::RepeatingTimer timer_;
  std::optional<Tap> tap_;
  std::int64_t heard_ = 0;
  AppSoundRules::Watch watch_;
  HealthSaid said_;
};

}  // namespace InputKit
