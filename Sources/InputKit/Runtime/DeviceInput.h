#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Contract/DeviceDriver.h"
#include "InputKit/Contract/DeviceKind.h"
#include "InputKit/Contract/DevicePresence.h"
#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/PermissionCheck.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/SerialQueue.h"

namespace InputKit {

// The input of a piece of hardware (a camera, a capture card, a sound device, a screen). It
// captures nothing itself: four times a second, on its own queue, it checks the permission, the
// device's presence and the driver's deliveries, opens and reopens the driver, and tells the
// operator in one plain sentence per change when the device is refused, unplugged, cannot be
// opened or stays silent. It comes back by itself once the cause is gone.
class DeviceInput final : public Input, public std::enable_shared_from_this<DeviceInput> {
 public:
  struct Device {
    std::string id;  // the camera, sound device or screen id
    DeviceKind kind;
    std::string name;  // as the operator knows it; every sentence begins with it
  };
  struct Supervised {
    std::shared_ptr<DeviceDriver> driver;
    std::shared_ptr<const DevicePresence> presence;
    std::shared_ptr<const PermissionCheck> permissions;
  };
  // Seconds on a clock that never goes back.
  using Uptime = std::function<double()>;

  static constexpr double supervisionPeriod = 0.25;
  static constexpr double retryAfter = 2;     // a failed open is tried again
  static constexpr double steadySilence = 1;  // a device that delivered stops delivering
  static constexpr double firstSilence = 5;   // a device never delivers after opening
  static constexpr double reopenAfterSilence = 3;
  static constexpr double reopenEvery = 2;

  // The queue is "input.device.<id>.<revision>". Without a `poll` period the input is checked
  // only at its start and when `step` is called; the uptime is CLOCK_MONOTONIC's unless
  // another is given.
  static std::shared_ptr<DeviceInput> make(const StreamBase::InputKey& key, Device device,
                                           Supervised parts,
                                           std::optional<double> poll = supervisionPeriod,
                                           Uptime uptime = {});
  ~DeviceInput() override;

  // What an input of the kind offers, and whether it may deliver nothing for long (a screen
  // that does not change).
  static StreamBase::InputTraits traitsOf(DeviceKind kind);
  static bool idles(DeviceKind kind);

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return traits_; }
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;

  // One check at uptime `at`; on the input's queue only.
  void step(double at);
  Platform::SerialQueue& queue() { return *queue_; }

 private:
  DeviceInput(const StreamBase::InputKey& key, Device device, Supervised parts,
              std::optional<double> poll, Uptime uptime);

  void begin(std::shared_ptr<StreamBase::InputSink> sink);
  void end();
  void tell(const StreamBase::InputHealth& health);
  void open(double at);
  void closeDriver();

  const StreamBase::InputKey key_;
  const StreamBase::InputTraits traits_;
  const Device device_;
  const Supervised parts_;
  const std::optional<double> poll_;
  const bool idles_;
  const Uptime uptime_;
  std::unique_ptr<Platform::SerialQueue> queue_;

  // Touched only on the queue.
  std::shared_ptr<StreamBase::InputSink> sink_;
  Platform::RepeatingTimer timer_;
  bool isOpen_ = false;
  bool hasDelivered_ = false;
  HealthSaid said_;
  std::int64_t seen_ = 0;
  double active_ = 0;
  std::optional<double> failedAt_;
  std::optional<double> silentSince_;
  std::optional<double> reopenedAt_;
};

}  // namespace InputKit
