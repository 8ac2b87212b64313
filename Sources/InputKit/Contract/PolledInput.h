#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/SerialQueue.h"

namespace InputKit {

// An input that watches something outside itself (a device, an application's sound) from its
// own queue: at its start and then every `poll` seconds it runs one check, which says the
// input's health and opens or lets go of what it watches. The kinds share the queue, the
// timer, the sink and the rule that each change of health reaches the sink once; each says
// what one check does and what it lets go of when it stops.
class PolledInput : public Input, public std::enable_shared_from_this<PolledInput> {
 public:
  // Seconds on a clock that never goes back.
  using Uptime = std::function<double()>;

  ~PolledInput() override;

  const StreamBase::InputKey& key() const override { return key_; }
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;

  // One check at uptime `at`; on the input's queue only, and nothing before the start.
  void step(double at);
  Platform::SerialQueue& queue() { return *queue_; }

 protected:
  // The queue is "input.<kind>.<id>.<revision>". Without a `poll` period the input is checked
  // only at its start and when `step` is called; the uptime is the host clock's unless another
  // is given.
  PolledInput(const StreamBase::InputKey& key, const std::string& kind,
              Platform::QualityOfService quality, std::optional<double> poll, Uptime uptime);

  // One check, with the sink there; on the queue.
  virtual void check(double at) = 0;
  // Lets go of what the checks opened and forgets what they learnt; on the queue, at the stop.
  virtual void reset() = 0;

  void tell(const StreamBase::InputHealth& health);
  const std::shared_ptr<StreamBase::InputSink>& sink() const { return sink_; }

 private:
  void begin(std::shared_ptr<StreamBase::InputSink> sink);
  void end();

  const StreamBase::InputKey key_;
  const std::optional<double> poll_;
  const Uptime uptime_;
  std::unique_ptr<Platform::SerialQueue> queue_;

  // Touched only on the queue.
  std::shared_ptr<StreamBase::InputSink> sink_;
  Platform::RepeatingTimer timer_;
  HealthSaid said_;
};

}  // namespace InputKit
