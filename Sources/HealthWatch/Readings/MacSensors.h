#pragma once

#include <filesystem>

#include "HealthWatch/Readings/PowerReading.h"
#include "Platform/Power/ThermalState.h"

namespace HealthWatch {

// The two questions the watch asks of the computer itself; each asks the system afresh.
struct MacSensors {
  // Whether the computer runs on its battery, from the power supplies under the sysfs tree at
  // `root`.
  static PowerReading power(const std::filesystem::path& root = "/sys");
  // The computer's thermal state as the system reports it now.
  static Platform::ThermalState heat();
};

}  // namespace HealthWatch
