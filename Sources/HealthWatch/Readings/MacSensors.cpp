/*
 * Passes both questions to the platform's sysfs readers and stores no answer here, so two calls in
 * a row may differ.
 */
#include "HealthWatch/Readings/MacSensors.h"

#include "Platform/Power/SysfsPowerSupplies.h"
#include "Platform/Power/SysfsThermalSource.h"

namespace HealthWatch {

PowerReading MacSensors::power(const std::filesystem::path& root) {
  return {Platform::SysfsPowerSupplies(root).isOnBattery()};
}

Platform::ThermalState MacSensors::heat() {
  return Platform::SysfsThermalSource::system().thermalState();
}

}  // namespace HealthWatch
