#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Contract/DeviceDriver.h"
#include "InputKit/Contract/DeviceKind.h"
#include "InputKit/Contract/DevicePresence.h"
#include "InputKit/Contract/PermissionCheck.h"
#include "InputKit/Contract/PolledInput.h"

namespace InputKit {

// The input of a piece of hardware (a camera, a capture card, a sound device, a screen). It
// captures nothing itself: four times a second, on its own queue, it checks the permission, the
// device's presence and the driver's deliveries, opens and reopens the driver, and tells the
// operator in one plain sentence per change when the device is refused, unplugged, cannot be
// opened or stays silent. It comes back by itself once the cause is gone.
class DeviceInput final : public PolledInput {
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
  // What an input of the kind offers, and whether it may deliver nothing for long (a screen
  // that does not change).
  static StreamBase::InputTraits traitsOf(DeviceKind kind);
  static bool idles(DeviceKind kind);

  StreamBase::InputTraits traits() const override { return traits_; }

 private:
  DeviceInput(const StreamBase::InputKey& key, Device device, Supervised parts,
              std::optional<double> poll, Uptime uptime);

  void check(double at) override;
  void reset() override;
  void open(double at);
  void closeDriver();

  const StreamBase::InputTraits traits_;
  const Device device_;
  const Supervised parts_;
  const bool idles_;

  // Touched only on the queue.
  bool isOpen_ = false;
  bool hasDelivered_ = false;
  std::int64_t seen_ = 0;
  double active_ = 0;
  std::optional<double> failedAt_;
  std::optional<double> silentSince_;
  std::optional<double> reopenedAt_;
};

}  // namespace InputKit
