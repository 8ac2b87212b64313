#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Platform {

// What a support request needs to know about the computer and its system.
struct MachineFacts {
  // The system's name and version as the distribution words it ("Debian GNU/Linux 12
  // (bookworm)"), from os-release; "Linux" when it says nothing.
  std::string systemVersion;
  // The computer's model as the firmware names it; empty when it cannot be read.
  std::string model;
  // All configured processors, not only the ones online.
  std::int64_t processorCount = 0;
  // Physical memory in bytes.
  std::uint64_t physicalMemory = 0;

  bool operator==(const MachineFacts&) const = default;

  // Read afresh from the files under `root` (the machine's "/" by default) and the system's
  // configuration.
  static MachineFacts read(const std::filesystem::path& root = "/");
  // The model alone, from the DMI product name or else the device tree's model.
  static std::string readModel(const std::filesystem::path& root = "/");
  // The pretty name of os-release (/etc, else /usr/lib).
  static std::string readSystemVersion(const std::filesystem::path& root = "/");
};

}  // namespace Platform
