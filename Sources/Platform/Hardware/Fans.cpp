#include "Platform/Hardware/Fans.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Files/ReadFile.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// The SMBIOS chassis types of computers carried about: portable, laptop, notebook,
// sub-notebook, tablet, convertible, detachable.
constexpr std::array<int, 7> portableChassis{8, 9, 10, 14, 30, 31, 32};

// A sysfs value without the line end the kernel gives it.
std::optional<std::string> valueOf(const fs::path& file) {
  auto text = readWholeFile(file);
  if (!text) return std::nullopt;
  std::string value = std::move(*text);
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

std::optional<int> chassisType(const fs::path& sysRoot) {
  const auto text = valueOf(sysRoot / "class" / "dmi" / "id" / "chassis_type");
  if (!text) return std::nullopt;
  int type = 0;
  const char* end = text->data() + text->size();
  const auto [at, error] = std::from_chars(text->data(), end, type);
  if (error != std::errc() || at != end) return std::nullopt;
  return type;
}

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
    if (!it->path().filename().string().starts_with("cooling_device")) continue;
    if (valueOf(it->path() / "type") == "Fan") return true;
  }
  return false;
}

}  // namespace

bool hasFan(const fs::path& sysRoot) {
  const auto chassis = chassisType(sysRoot);
  if (!chassis || std::ranges::find(portableChassis, *chassis) == portableChassis.end()) {
    return true;
  }
  return hwmonShowsFan(sysRoot) || coolingDeviceIsFan(sysRoot);
}

}  // namespace Platform
