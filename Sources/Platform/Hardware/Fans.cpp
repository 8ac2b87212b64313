/*
 * Decides by the chassis type first and searches sysfs for a fan only when the type is a portable
 * one. The folder walks take an error code instead of throwing, so a missing or unreadable folder
 * counts as showing no fan.
 */
#include "Platform/Hardware/Fans.h"

#include <algorithm>
#include <array>
#include <string>

#include "Platform/Files/SysfsValue.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// The SMBIOS chassis types of computers carried about: portable, laptop, notebook,
// sub-notebook, tablet, convertible, detachable.
constexpr std::array<long long, 7> portableChassis{8, 9, 10, 14, 30, 31, 32};

// Only names count: "fan1_input" matches and "fan1_label" does not. The reading itself is not
// looked at, so a fan standing still at 0 is found too.
bool holdsFanReading(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("fan") && name.ends_with("_input")) return true;
  }
  return false;
}

// Older drivers put their readings under the monitor's device folder.
bool hwmonShowsFan(const fs::path& sysRoot) {
  std::error_code error;
  for (fs::directory_iterator it(sysRoot / "class" / "hwmon", error), end; !error && it != end;
       it.increment(error)) {
    if (holdsFanReading(it->path()) || holdsFanReading(it->path() / "device")) return true;
  }
  return false;
}

bool coolingDeviceIsFan(const fs::path& sysRoot) {
  std::error_code error;
  for (fs::directory_iterator it(sysRoot / "class" / "thermal", error), end; !error && it != end;
       it.increment(error)) {
    // Thermal zones share this folder and have a "type" file as well, so the name is tested first.
    if (!it->path().filename().string().starts_with("cooling_device")) continue;
    if (sysfsText(it->path() / "type") == "Fan") return true;
  }
  return false;
}

}  // namespace

bool hasFan(const fs::path& sysRoot) {
  const auto chassis = sysfsNumber(sysRoot / "class" / "dmi" / "id" / "chassis_type");
  // A type of 3 is not in the list and answers true at once; 10 goes on to the search.
  if (!chassis || std::ranges::find(portableChassis, *chassis) == portableChassis.end()) {
    return true;
  }
  return hwmonShowsFan(sysRoot) || coolingDeviceIsFan(sysRoot);
}

}  // namespace Platform
