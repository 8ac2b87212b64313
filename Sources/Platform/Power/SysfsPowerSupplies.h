#pragma once

#include <filesystem>

namespace Platform {

// The computer's power supplies as the kernel shows them under a sysfs tree
// (class/power_supply/<name>/type, scope, status, online). Read afresh at every question;
// nothing is kept.
class SysfsPowerSupplies {
 public:
  explicit SysfsPowerSupplies(std::filesystem::path root = "/sys");

  // Whether the computer runs on its battery now: its battery (the first supply, by name, of
  // type "Battery" whose scope is not "Device", so a mouse's or a headset's does not count)
  // reads "Discharging" and no supply of type "Mains" reads online 1. A value counts only when
  // its file holds exactly it, with the kernel's line end or none; a missing, unreadable, empty
  // or garbled file counts as no value, so such a tree is not on battery.
  bool isOnBattery() const;

 private:
  const std::filesystem::path root_;
};

}  // namespace Platform
